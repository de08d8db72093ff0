// Clips recorded from what the decoder and the audio engine hand the recorder, checked with
// the ffmpeg tools: tracks, sizes, durations, and every picture against the source's.
#include "ClipFixture.h"

#include "../audio/OpusSource.h"
#include "audio/AudioRender.h"
#include "video/ffmpeg/Decoder.h"

#include <QFile>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

using ClipTest::RecorderTest;
using Controllers::ClipPrefaulter;
using Controllers::ClipVideoBuffer;
using Controllers::ClipWriter;
using Peers::AnnexBSplitter;
using TestEnv::waitUntil;

// ffprobe prints durations as JSON strings, not numbers, hence the way through toString(). A
// missing key gives 0, which fails the duration checks.
double number(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString().toDouble();
}

// The recorder behind a real decoder, fed on this thread as the decode thread feeds it.
class ClipRecorder : public RecorderTest
{
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        // From here on decodePacket is what feeds the recorder; the tests that use decode() do not
        // call addVideoData themselves.
        decoder.setVideoRecorder(&recorder);
        decoder.setRefreshRate(30.0f);
        ASSERT_TRUE(decoder.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264));
    }
    // Feeds the half-open range from..to, so that consecutive calls such as 0, 15 and 15, 30
    // neither repeat nor drop a unit.
    void decode(const std::vector<QByteArray>& units, std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i)
            decoder.decodePacket(units[i].constData(), static_cast<unsigned>(units[i].size()));
    }
    // The units in steps of one clip second each, every step counted before the next.
    void decodeBySeconds(const std::vector<QByteArray>& units, std::size_t perSecond)
    {
        for (std::size_t from = 0; from < units.size(); from += perSecond) {
            // The min cuts a last step that is not full. 60 units at 15 a second make four steps
            // and so four clip seconds.
            decode(units, from, std::min(units.size(), from + perSecond));
            ASSERT_TRUE(waitSeconds(1));
        }
    }

    // As a member of the derived class it is destroyed before the recorder, to which it holds a
    // pointer.
    Core::Video::FFMPEG::Decoder decoder;
};

// Feeds picture and sound side by side: three rounds of ten units and fifty sound packets, each
// followed by a wait for one clip second. That makes 30 pictures and 150 × 20 ms of sound, three
// seconds of each, which the durations are checked against.
TEST_F(ClipRecorder, AClipOfASessionHoldsTheReceivedPicturesAndTheSessionSound)
{
    Core::Audio::AudioRender engine;
    engine.setVideoRecorder(&recorder);
    engine.init();
    ASSERT_TRUE(waitUntil([&] { return engine.outDevices().has_value(); }, 5000));
    engine.start();
    ASSERT_TRUE(waitUntil([&] { return engine.isPlaying(); }, 5000));
    AudioTest::OpusSource tone(440, 0.3);
    // Runs on over all rounds, one step per datagram, so the engine sees one unbroken stream and
    // not a restart each second.
    std::uint16_t sequence = 1;

    const auto units = ClipTest::units("h264_640x360.h264", AnnexBSplitter::H264);
    ASSERT_EQ(units.size(), 30u);
    // One tick is one clip second. The fixture's 20 ms would leave little time to feed a round, so
    // a clip second lasts 200 ms here.
    recorder.setTickInterval(200);
    recorder.startRecord();
    ASSERT_TRUE(model.recordingInProgress());
    for (std::size_t from = 0; from < units.size(); from += 10) {
        decode(units, from, from + 10);
        // One second of sound per clip second, 20 ms a datagram, as the UDP thread hands it on.
        for (const auto& datagram : AudioTest::OpusSource::datagrams(tone.packets(50), sequence)) {
            ASSERT_TRUE(engine.decodePacket(datagram.data(), static_cast<unsigned>(datagram.size())));
            ++sequence;
        }
        ASSERT_TRUE(waitSeconds(1));
    }
    // A second startRecord() while a clip runs ends it and begins the save: the call works as a
    // toggle, like the shortcut.
    recorder.startRecord();
    EXPECT_FALSE(model.recordingInProgress());
    EXPECT_TRUE(model.recordingIsSaving());
    ASSERT_TRUE(waitSaved(1));
    engine.stop();

    ASSERT_TRUE(saved[0].ok);
    EXPECT_FALSE(model.recordingHasErrors());
    // The finished clip must be the only file, so a temporary file left by the save would fail
    // this too.
    EXPECT_EQ(files(), QStringList{QFileInfo(saved[0].path).fileName()});
    const QJsonObject probed = ClipTest::probe(saved[0].path);
    const QJsonObject video = ClipTest::stream(probed, QStringLiteral("video"));
    const QJsonObject audio = ClipTest::stream(probed, QStringLiteral("audio"));
    EXPECT_EQ(video.value("codec_name").toString(), QStringLiteral("h264"));
    EXPECT_EQ(video.value("width").toInt(), 640);
    EXPECT_EQ(video.value("height").toInt(), 360);
    EXPECT_EQ(audio.value("codec_name").toString(), QStringLiteral("aac"));
    EXPECT_EQ(audio.value("sample_rate").toString(), QStringLiteral("48000"));
    EXPECT_EQ(audio.value("channels").toInt(), 2);
    EXPECT_NEAR(number(video, "duration"), 3.0, 0.15);
    EXPECT_NEAR(number(audio, "duration"), 3.0, 0.3);
    // Comparing whole lists checks the content, the order and the number of the pictures at once.
    EXPECT_EQ(ClipTest::videoFrameMd5(saved[0].path), ClipTest::fixtureMd5("h264_640x360.h264"));
}

// Plays a stream whose picture size changes, then switches to another codec. The first must stay
// in one file, while the second has to close that file and open a new one, as an MP4 video track
// here holds one codec.
TEST_F(ClipRecorder, ASizeChangeStaysInTheClipAndACodecSwitchStartsTheNext)
{
    recorder.setGameNameSource([] { return QStringLiteral("Star-Quest: Two"); });
    const auto resized = ClipTest::units("h264_resize.h264", AnnexBSplitter::H264);
    const auto hevc = ClipTest::units("h265_640x360.h265", AnnexBSplitter::H265);
    ASSERT_EQ(resized.size(), 60u);
    recorder.setTickInterval(100);
    recorder.startRecord();
    decodeBySeconds(resized, 15);

    // The recorder is told of the new codec before the decoder is opened for it, so no HEVC unit
    // can reach the H.264 clip.
    recorder.setCodecID(AV_CODEC_ID_HEVC);
    ASSERT_TRUE(decoder.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_HEVC));
    // No startRecord() is called here: the recorder has to save the first clip and begin the next
    // by itself. Units fed before that would miss the second clip.
    ASSERT_TRUE(waitUntil([&] { return saved.size() == 1 && model.recordingInProgress(); }, 30000));
    decodeBySeconds(hevc, 15);
    recorder.stopRecord();
    ASSERT_TRUE(waitSaved(2));

    ASSERT_TRUE(saved[0].ok && saved[1].ok);
    EXPECT_EQ(files().size(), 2);
    // The game name loses its hyphen and colon, so "Star-Quest: Two" becomes "StarQuest Two",
    // followed by the underscore that begins the time stamp.
    for (const QString& name : files())
        EXPECT_TRUE(name.startsWith(QStringLiteral("StarQuest Two_")) && name.endsWith(QStringLiteral(".mp4")))
            << name.toStdString();
    const QJsonObject first = ClipTest::stream(ClipTest::probe(saved[0].path), QStringLiteral("video"));
    const QJsonObject second = ClipTest::stream(ClipTest::probe(saved[1].path), QStringLiteral("video"));
    EXPECT_EQ(first.value("codec_name").toString(), QStringLiteral("h264"));
    EXPECT_EQ(first.value("width").toInt(), 640);
    EXPECT_EQ(second.value("codec_name").toString(), QStringLiteral("hevc"));
    EXPECT_EQ(ClipTest::videoFrameMd5(saved[0].path), ClipTest::fixtureMd5("h264_resize.h264"));
    EXPECT_EQ(ClipTest::videoFrameMd5(saved[1].path), ClipTest::fixtureMd5("h265_640x360.h265"));
}

// Calls startRecord() three times: the first starts a clip, the second ends it, and the third
// arrives during the save and has to be remembered until the save is over.
TEST_F(ClipRecorder, AStartDuringASaveStartsTheNextClipWhenTheSaveEnds)
{
    const auto units = ClipTest::units("h264_640x360.h264", AnnexBSplitter::H264);
    recorder.startRecord();
    decode(units, 0, 15);
    ASSERT_TRUE(waitSeconds(1));
    recorder.startRecord();
    ASSERT_TRUE(recorder.isSaving());
    recorder.startRecord();
    EXPECT_FALSE(model.recordingInProgress());
    ASSERT_TRUE(waitUntil([&] { return saved.size() == 1; }, 30000));
    // Waited for separately, as the next clip need not have begun at the moment the first is
    // reported saved.
    ASSERT_TRUE(waitUntil([&] { return model.recordingInProgress(); }, 2000));
    EXPECT_TRUE(saved[0].ok);
    recorder.stopRecord();
    // The second clip was given no units, so only the end of its save is checked and not whether
    // it succeeded.
    ASSERT_TRUE(waitSaved(2));
}

TEST_F(ClipRecorder, AClipLeftRunningStopsAfterThreeMinutesOfClipClock)
{
    const QByteArray key = ClipTest::units("h264_640x360.h264", AnnexBSplitter::H264).at(0);
    // At 5 ms a clip second, the three minutes pass in about one real second, well within the wait
    // below.
    recorder.setTickInterval(5);
    // One key frame a clip second, as a stream that hardly moves.
    QObject::connect(&model, &VtrlUI::VideoRecordingModel::secChanged, &recorder, [&] {
        if (model.recordingInProgress())
            recorder.addVideoData(key.constData(), static_cast<unsigned>(key.size()));
    });
    recorder.startRecord();
    recorder.addVideoData(key.constData(), static_cast<unsigned>(key.size()));
    // The clock goes back to zero when the clip stops, so the highest reading has to be caught on
    // the way. Three minutes and no seconds give 3 × 60 + 0 = 180.
    int longest = 0;
    QObject::connect(&model, &VtrlUI::VideoRecordingModel::secChanged, &recorder,
                     [&] { longest = std::max(longest, model.min() * 60 + model.sec()); });
    ASSERT_TRUE(waitUntil([&] { return !model.recordingInProgress(); }, 20000));
    EXPECT_EQ(longest, 180);
    EXPECT_EQ(model.min(), 0);
    EXPECT_EQ(model.sec(), 0);
    ASSERT_TRUE(waitSaved(1));
    ASSERT_TRUE(saved[0].ok);
    const QJsonObject video = ClipTest::stream(ClipTest::probe(saved[0].path), QStringLiteral("video"));
    // One picture for each of the 180 clip seconds.
    EXPECT_EQ(video.value("nb_frames").toString().toInt(), 180);
    EXPECT_NEAR(number(video, "duration"), 180.0, 1.0);
}

TEST_F(ClipRecorder, ShortcutPressedAgainAfterTwoRealSecondsGivesATwoSecondClip)
{
    const auto units = ClipTest::units("h264_640x360.h264", AnnexBSplitter::H264);
    // A tick of 1000 ms makes the clip clock run in real time, so this test checks the pace used
    // outside the fast tests: 15 units in each of two seconds give 30 pictures over 2.0 seconds.
    recorder.setTickInterval(1000);
    recorder.startRecord();
    decode(units, 0, 15);
    ASSERT_TRUE(waitSeconds(1));
    decode(units, 15, 30);
    ASSERT_TRUE(waitSeconds(1));
    recorder.startRecord();
    ASSERT_TRUE(waitSaved(1));
    ASSERT_TRUE(saved[0].ok);
    const QJsonObject video = ClipTest::stream(ClipTest::probe(saved[0].path), QStringLiteral("video"));
    EXPECT_NEAR(number(video, "duration"), 2.0, 0.1);
    EXPECT_EQ(video.value("nb_frames").toString().toInt(), 30);
}

// The writer alone, on contents laid out by hand.
class ClipWriterTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Copies the units into the video buffer and points the content at it. perSecond is left to
    // the test, and its counts have to add up to the number of units. The asserts only leave this
    // helper, not the test that called it.
    void keep(const std::vector<QByteArray>& units)
    {
        ASSERT_TRUE(video.open(units.size() + 1, 4 << 20));
        for (const QByteArray& unit : units)
            ASSERT_TRUE(video.append(unit.constData(), static_cast<unsigned>(unit.size())));
        content.video = &video;
        content.units = units.size();
        content.codec = AV_CODEC_ID_H264;
    }
    QString write()
    {
        const QString path = folder.filePath(QStringLiteral("clip.mp4"));
        // A test may write several times to the same path; without this, a clip of an earlier pass
        // could be taken for the new one.
        QFile::remove(path);
        ClipWriter writer(content);
        return writer.write(path) ? path : QString();
    }

    QTemporaryDir folder;
    ClipVideoBuffer video;
    ClipWriter::Content content;
};

// Lays out three seconds of 3, 201 and 2 units and reads back the packet times. The middle second
// holds far more units than its frame rate of 60 allows for, so the writer leaves it out but keeps
// its place on the time line.
TEST_F(ClipWriterTest, EachSecondsUnitsSpreadOverItAndACrowdedSecondIsLeftOut)
{
    const auto source = ClipTest::units("h264_640x360.h264", AnnexBSplitter::H264);
    std::vector<QByteArray> units;
    // The source has only 30 units, so they are repeated in a circle to fill the 206 needed; unit
    // 30 is the source's first again.
    for (std::size_t i = 0; i < 3 + 201 + 2; ++i)
        units.push_back(source[i % source.size()]);
    keep(units);
    content.framerate = 60;
    content.perSecond = {3, 201, 2};
    const QString path = write();
    ASSERT_FALSE(path.isEmpty());
    const QByteArray out = ClipTest::run(
        QString::fromLatin1(Peers::VideoFixtures::ffprobePath),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("v"),
         QStringLiteral("-show_entries"), QStringLiteral("packet=pts,flags:stream=time_base"), QStringLiteral("-of"),
         QStringLiteral("json"), path});
    const QJsonObject probed = QJsonDocument::fromJson(out).object();
    const QString base = probed.value("streams").toArray().at(0).toObject().value("time_base").toString();
    // The expected times below are counted in these units: 15360 make a second, so three units lie
    // 15360 / 3 = 5120 apart and two lie 7680 apart.
    ASSERT_EQ(base, QStringLiteral("1/15360"));
    std::vector<int> pts;
    QStringList flags;
    for (const QJsonValue& p : probed.value("packets").toArray()) {
        pts.push_back(p.toObject().value("pts").toInt());
        flags << p.toObject().value("flags").toString();
    }
    // The crowded second's units are skipped, and the next second still starts with its own
    // (a key frame of the source, 201 + 3 = 204 = 6 × 30 + 24 units on: not one).
    EXPECT_EQ(pts, (std::vector<int>{0, 5120, 10240, 2 * 15360, 2 * 15360 + 7680}));
    // Units 30, 60 and so on up to 180 repeat the source's opening key frame, but all lie in the
    // skipped second, so only the very first packet carries the K flag.
    EXPECT_EQ(flags, (QStringList{"K_", "__", "__", "__", "__"}));
}

// The decoded sound track's level: a session tone alone or with the microphone's mixed in.
double trackRms(const QString& path)
{
    const QByteArray raw = ClipTest::run(
        QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                   QStringLiteral("-i"), path, QStringLiteral("-map"), QStringLiteral("0:a"),
                                   QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")});
    const auto* samples = reinterpret_cast<const std::int16_t*>(raw.constData());
    // Counts single samples of two bytes, both channels together. As left and right carry the same
    // tone, the level is that of one channel.
    const std::size_t count = static_cast<std::size_t>(raw.size()) / 2;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    // Without decoded sound the level is 0, which fails the caller's lower bound instead of
    // dividing by zero.
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

// Each frame is a left and a right sample of the same value, so 96000 frames are 192000 samples,
// two seconds at 48 kHz. Two tones of amplitude 8000 add up to 16000 at most, so their mix is not
// clipped.
std::vector<std::int16_t> stereoTone(double frequency, std::size_t frames)
{
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i)
        samples[2 * i] = samples[2 * i + 1] =
            static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * frequency * static_cast<double>(i) / 48000));
    return samples;
}

TEST_F(ClipWriterTest, TheMicrophoneIsMixedInOnlyWhenItKeptUpWithTheSession)
{
    keep({ClipTest::units("h264_640x360.h264", AnnexBSplitter::H264).at(0)});
    content.perSecond = {1};
    content.elapsedSeconds = 2;
    const std::vector<std::int16_t> session = stereoTone(440, 96000);
    const std::vector<std::int16_t> mic = stereoTone(1000, 96000);
    struct Case
    {
        double micShare;
        bool mixed;
    };
    for (const Case c : {Case{0.0, false}, Case{0.8, false}, Case{0.95, true}}) {
        content.session = session.data();
        content.sessionSamples = session.size();
        content.mic = mic.data();
        // Shortens the microphone to a share of the session's 192000 samples: 0.8 gives about
        // 153600 and 0.95 about 182400. Clearing the lowest bit keeps the count even, so that it
        // ends on a whole left and right pair.
        content.micSamples = static_cast<std::size_t>(static_cast<double>(session.size()) * c.micShare) & ~1u;
        const QString path = write();
        ASSERT_FALSE(path.isEmpty());
        // One tone of amplitude 8000 has an RMS of 5657, two of them together 8000.
        const double rms = trackRms(path);
        // 6800 lies between the level of one tone and that of two. Even 0.8 of a microphone track
        // mixed in would give about 5657 × √1.8 = 7590 and be noticed.
        EXPECT_EQ(rms > 6800, c.mixed) << c.micShare << " " << rms;
        EXPECT_GT(rms, 5000) << c.micShare;
    }
}

// 30000 + 10000 is 40000, beyond what 16 bits hold; it must stop at 32767 and not wrap round to a
// negative value. The negative sum stops at -32768, and a sum within range is left as it is.
TEST(ClipMix, TheSumIsHeldInSixteenBits)
{
    struct Case
    {
        std::int16_t session, mic, mixed;
    };
    for (const Case c : {Case{30000, 10000, 32767}, Case{-30000, -10000, -32768}, Case{1200, -200, 1000}})
        EXPECT_EQ(ClipWriter::mix(c.session, c.mic), c.mixed) << c.session << " + " << c.mic;
}

TEST(ClipName, TheGameNameKeepsLettersDigitsAndSingleSpacesWithinTheFileSystemsLimit)
{
    const QDateTime when(QDate(2026, 12, 27), QTime(7, 5, 9));
    // Day, month, year, then the time, with leading zeros kept: 7:05:09 becomes 070509. Day 27
    // cannot pass for a month, so a swapped order would show.
    const QString stamp = QStringLiteral("_27122026_070509.mp4");
    struct Case
    {
        const char* name;
        QString game;
        QString kept;
    };
    const Case cases[] = {
        {"marks go", QStringLiteral("Star-Quest: Two 2"), QStringLiteral("StarQuest Two 2")},
        {"tabs and newlines fold", QStringLiteral("Star\tQuest\n\r\nTwo"), QStringLiteral("Star Quest Two")},
        {"runs fold, ends are trimmed", QStringLiteral("  Star  -  Quest \t"), QStringLiteral("Star Quest")},
        {"a long name is cut", QString(300, QLatin1Char('A')), QString(200, QLatin1Char('A'))},
        {"a cut leaves no space at the end", QString(199, QLatin1Char('A')) + QStringLiteral(" B"),
         QString(199, QLatin1Char('A'))},
        {"only ASCII letters and digits stay", QStringLiteral("\u00DCber Spiel \u0663 2"),
         QStringLiteral("ber Spiel 2")},
        {"no name", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Controllers::VideoRecorderController::clipFileName(c.game, when);
        EXPECT_EQ(file, c.kept + stamp);
        // With the save's ".part" too.
        EXPECT_LE((file + QStringLiteral(".part")).toUtf8().size(), 255);
    }
}

// The fault a long name made: every clip of that game failed to save.
TEST_F(ClipRecorder, AGameWithALongNameGetsItsClip)
{
    // The tab and the newline each become one space and the colon goes, which gives the "The Very
    // Long Game xxx" expected below; the 400 letters take the name past the cut.
    recorder.setGameNameSource(
        [] { return QStringLiteral("The\tVery Long Game:\n") + QString(400, QLatin1Char('x')); });
    const auto units = ClipTest::units("h264_640x360.h264", AnnexBSplitter::H264);
    recorder.startRecord();
    decode(units, 0, 15);
    ASSERT_TRUE(waitSeconds(1));
    recorder.stopRecord();
    ASSERT_TRUE(waitSaved(1));
    ASSERT_TRUE(saved[0].ok);
    ASSERT_EQ(files().size(), 1);
    EXPECT_TRUE(files().first().startsWith(QStringLiteral("The Very Long Game xxx"))) << files().first().toStdString();
    EXPECT_TRUE(files().first().endsWith(QStringLiteral(".mp4")));
}

} // namespace

namespace {

// Whether every page of the first bytes of a room is in memory.
bool resident(const std::uint8_t* room, std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // One byte for each page, rounded up so that a page begun counts: 5000 bytes on 4096-byte
    // pages need two.
    std::vector<unsigned char> pages((bytes + page - 1) / page);
    // mincore accepts only an address at the start of a page; for another it fails, and the room
    // counts as not resident.
    if (::mincore(const_cast<std::uint8_t*>(room), bytes, pages.data()) != 0)
        return false;
    // Only the lowest bit of each byte tells whether the page is in memory; the others are
    // reserved.
    return std::all_of(pages.begin(), pages.end(), [](unsigned char p) { return p & 1; });
}

} // namespace

// The feeding thread writes only into pages the prefaulter brought in: it takes no page
// fault, and the prefaulter keeps its stretch ahead of what was written.
TEST(ClipPrefaulter, TheFeederWritesIntoPagesBroughtInAhead)
{
    constexpr std::size_t cAhead = 16 << 20;
    // 300 units of 42000 bytes are 12.6 million bytes, less than the 16 MiB brought in ahead. All
    // the feeder writes therefore lies in the first stretch, and the fault count does not depend
    // on how fast the prefaulter follows.
    constexpr std::size_t cUnitBytes = 42000;
    constexpr int cUnits = 300;
    ClipVideoBuffer video;
    ASSERT_TRUE(video.open(cUnits, 256 << 20));
    ClipPrefaulter prefaulter;
    // The lambda reads the buffer's fill level from the prefaulter's side, so the buffer has to
    // outlive the prefaulter; it is declared first for that.
    prefaulter.start({{video.room(), video.roomBytes(), [&video] { return video.filled(); }, cAhead}});
    // The feeder may start only when the whole first stretch is in memory, or it would race the
    // prefaulter and take faults of its own.
    ASSERT_TRUE(waitUntil([&] { return resident(video.room(), cAhead); }, 30000));

    // Allocated and filled with zeros before the measurement, so that reading the source does not
    // add faults to the feeder's count.
    std::vector<std::uint8_t> unit(cUnitBytes);
    // Stays -1 when an append fails and the thread returns early, so a broken run cannot pass for
    // one without faults.
    long faults = -1;
    std::thread feeder([&] {
        rusage before{};
        // RUSAGE_THREAD counts the calling thread alone. The prefaulter takes its faults on
        // purpose, and they must not show up here, so both readings are made inside the feeder.
        getrusage(RUSAGE_THREAD, &before);
        for (int i = 0; i < cUnits; ++i) {
            unit[0] = static_cast<std::uint8_t>(i);
            if (!video.append(unit.data(), static_cast<unsigned>(unit.size())))
                return;
        }
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        faults = after.ru_minflt - before.ru_minflt;
    });
    // faults is a plain variable; the join makes the feeder's write visible before it is read
    // below.
    feeder.join();
    ASSERT_EQ(video.count(), static_cast<std::size_t>(cUnits));
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer checks the shadow of every byte the copy writes, a byte for every
    // eight, and those pages come on first use.
    EXPECT_LE(faults, static_cast<long>(cUnits * cUnitBytes / 8 / 4096 + 16));
#else
    EXPECT_EQ(faults, 0);
#endif
    for (int i = 0; i < cUnits; ++i) {
        // Writes the same mark as the feeder did, the index cut to eight bits, so 256 gives 0
        // again. Neighbouring units differ in it, and a shifted or repeated unit fails the
        // comparison.
        unit[0] = static_cast<std::uint8_t>(i);
        ASSERT_EQ(video.unit(i).size, static_cast<int>(cUnitBytes));
        ASSERT_EQ(std::memcmp(video.unit(i).data, unit.data(), cUnitBytes), 0) << "unit " << i;
    }
    // Here the prefaulter has to have moved on: after 12.6 million bytes written, the resident
    // part must reach to about 29.4 million, well past the first stretch.
    EXPECT_TRUE(waitUntil([&] { return resident(video.room(), video.filled() + cAhead); }, 30000));
    prefaulter.stop();
}
