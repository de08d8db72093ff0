/*
 * Describes a decoded picture by pointers alone. init fixes the expected geometry, then each
 * assign compares a frame with it before taking the plane pointers.
 */
#include "video/YUVPtr.h"

#include <QDebug>

namespace Core::Video {

void YUVPtr::init(int lineSize, int height, AVPixelFormat format)
{
    yLineSize = lineSize;
    pixFormat = format;
    // A line size of 1920 gives 960 and 960 for planar 4:2:0, otherwise 1920 and 0.
    if (format == AV_PIX_FMT_YUV420P) {
        uLineSize = lineSize / 2;
        vLineSize = lineSize / 2;
    } else {
        uLineSize = lineSize;
        vLineSize = 0;
    }
    codedHeight = height;
    // Pointers from an earlier geometry must not outlive it.
    yPlane = uPlane = vPlane = nullptr;
}

bool YUVPtr::assign(std::uint8_t* const planes[3], const int lineSizes[3], int height, std::uint64_t)
{
    if (lineSizes[0] != yLineSize) {
        qCritical() << " yLineSize != linesize[0]: " << yLineSize << lineSizes[0];
        return false;
    }
    if (lineSizes[1] != uLineSize) {
        qCritical() << "YUVData size mismatch:" << uLineSize << lineSizes[1];
        qCritical() << " Line sizes:" << lineSizes[0] << lineSizes[1] << lineSizes[2];
        return false;
    }
    if (height != codedHeight) {
        qCritical() << " codedHeight != height: " << codedHeight << height;
        return false;
    }
    // Reached after every check has passed, so a refused frame leaves the old pointers in place.
    yPlane = planes[0];
    uPlane = planes[1];
    vPlane = planes[2];
    return true;
}

void YUVPtr::clear()
{
    *this = YUVPtr();
}

} // namespace Core::Video
