#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace Peers {

// Cuts an H.264 or H.265 Annex-B byte stream into access units the way a stream host hands
// its encoder's output on: a unit starts with the parameter sets, SEI or delimiter in front
// of the first slice of a picture and runs up to the next such start.
class AnnexBSplitter
{
public:
    enum Codec { H264, H265 };

    struct Nal
    {
        int offset = 0;    // of the start code
        int startCode = 0; // 3 or 4 bytes
        int size = 0;      // start code included, up to the next start code
        int type = 0;
    };

    explicit AnnexBSplitter(Codec codec);

    std::vector<QByteArray> split(const QByteArray& stream) const;
    // Empty when the file cannot be read.
    std::vector<QByteArray> splitFile(const QString& path) const;

    std::vector<Nal> nals(const QByteArray& bytes) const;
    // The first NAL unit is a sequence (H.264) or video (H.265) parameter set.
    bool isKey(const QByteArray& accessUnit) const;

    // The unit with its leading 4-byte start code written as a 3-byte one; unchanged when it
    // does not start with one.
    static QByteArray withShortStartCode(const QByteArray& accessUnit);

private:
    bool startsPicture(const QByteArray& bytes, const Nal& nal) const;
    bool isVcl(int type) const;
    bool isTrailing(int type) const;

    Codec m_codec;
};

} // namespace Peers
