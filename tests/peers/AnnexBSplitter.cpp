/*
 * Turns an Annex-B stream into one byte array per picture. nals() lists the units by start code
 * and type; split() walks that list, remembering where the current unit began and where data for
 * the next picture may have begun, and cuts when a slice opens a new picture. Each unit ends
 * exactly where the next begins, so no bytes fall between them.
 */
#include "peers/AnnexBSplitter.h"

#include <QFile>

namespace Peers {

namespace {

constexpr int kH264Sps = 7;
constexpr int kH265Vps = 32;

} // namespace

AnnexBSplitter::AnnexBSplitter(Codec codec)
    : m_codec(codec)
{
}

std::vector<AnnexBSplitter::Nal> AnnexBSplitter::nals(const QByteArray& bytes) const
{
    std::vector<Nal> found;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = bytes.size();
    for (int i = 0; i + 3 <= size; ++i) {
        if (p[i] != 0 || p[i + 1] != 0 || p[i + 2] != 1)
            continue;
        Nal nal;
        // A zero in front belongs to this start code, not to the NAL unit before. For 00 00 00 01
        // 67 the match is at i = 1, giving startCode 4, offset 0 and H.264 type 0x67 & 0x1f = 7.
        nal.startCode = (i > 0 && p[i - 1] == 0) ? 4 : 3;
        nal.offset = i + 3 - nal.startCode;
        const int header = i + 3;
        if (header < size)
            nal.type = m_codec == H264 ? (p[header] & 0x1f) : ((p[header] >> 1) & 0x3f);
        if (!found.empty())
            found.back().size = nal.offset - found.back().offset;
        found.push_back(nal);
        i += 2;
    }
    if (!found.empty())
        found.back().size = size - found.back().offset;
    return found;
}

bool AnnexBSplitter::isVcl(int type) const
{
    return m_codec == H264 ? (type >= 1 && type <= 5) : (type >= 0 && type <= 31);
}

bool AnnexBSplitter::isTrailing(int type) const
{
    // End of sequence or stream, filler data and H.265's suffix SEI close the unit they
    // follow.
    return m_codec == H264 ? (type == 10 || type == 11 || type == 12)
                           : (type == 36 || type == 37 || type == 38 || type == 40);
}

bool AnnexBSplitter::startsPicture(const QByteArray& bytes, const Nal& nal) const
{
    // first_mb_in_slice = 0 (H.264) or first_slice_segment_in_pic_flag (H.265): the first
    // bit after the NAL header is 1.
    const int at = nal.offset + nal.startCode + (m_codec == H264 ? 1 : 2);
    return at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0x80) != 0;
}

std::vector<QByteArray> AnnexBSplitter::split(const QByteArray& stream) const
{
    std::vector<QByteArray> units;
    int unitStart = -1;   // where the unit being collected starts
    int prefixStart = -1; // first non-VCL unit since the last slice: it opens the next unit
    bool sawSlice = false;
    for (const Nal& nal : nals(stream)) {
        // Skipped without setting prefixStart, so the next cut falls behind these bytes and they
        // stay with the picture before them.
        if (isTrailing(nal.type))
            continue;
        if (!isVcl(nal.type)) {
            if (prefixStart < 0)
                prefixStart = nal.offset;
            if (unitStart < 0)
                unitStart = nal.offset;
            continue;
        }
        if (startsPicture(stream, nal) && sawSlice) {
            // With parameter sets at 900 and the new picture's slice at 920 the cut is at 900;
            // without them it is at 920.
            const int next = prefixStart >= 0 ? prefixStart : nal.offset;
            units.push_back(stream.mid(unitStart, next - unitStart));
            unitStart = next;
        }
        if (unitStart < 0)
            unitStart = nal.offset;
        // Non-VCL units between two slices of one picture must not become the next cut.
        prefixStart = -1;
        sawSlice = true;
    }
    // Parameter sets without a slice yield no unit.
    if (sawSlice)
        units.push_back(stream.mid(unitStart));
    return units;
}

std::vector<QByteArray> AnnexBSplitter::splitFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return split(file.readAll());
}

bool AnnexBSplitter::isKey(const QByteArray& accessUnit) const
{
    const std::vector<Nal> found = nals(accessUnit);
    return !found.empty() && found.front().offset == 0 && found.front().type == (m_codec == H264 ? kH264Sps : kH265Vps);
}

QByteArray AnnexBSplitter::withShortStartCode(const QByteArray& accessUnit)
{
    // The explicit length is needed because the literal begins with NUL bytes.
    if (!accessUnit.startsWith(QByteArray("\0\0\0\1", 4)))
        return accessUnit;
    return accessUnit.mid(1);
}

} // namespace Peers
