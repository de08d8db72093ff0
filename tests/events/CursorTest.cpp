/*
 * Writes cursor files with CurFile, decodes them with BCursor and compares size, hot spot, colour
 * and alpha with what was written; damaged files must give a null pixmap. The second half feeds
 * such files to a CursorCommander and follows it through a callback counter, its log lines and
 * Qt's override cursor. Since the pictures are pixmaps, a running GUI application is needed.
 */
#include "CurFile.h"

#include "common/LogCapture.h"
#include "events/BCursor.h"
#include "events/CursorCommander.h"

#include "common/TestMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// A file that does not decode gives a null image, so callers assert the size before they read a
// pixel.
QImage pictureOf(const QByteArray& file)
{
    return VtrlUI::BCursor(file).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Stored first row red, the rest blue; the left 8 columns are transparent.
CurFile maskedCursor()
{
    CurFile cur;
    // Both colours have an alpha byte of 0, so opaque pixels in the result can only come from the
    // AND mask.
    cur.colour = [](int, int y) -> std::uint32_t { return y == 0 ? 0x00FF0000 : 0x000000FF; };
    cur.transparent = [](int x, int) { return x < 8; };
    return cur;
}

} // namespace

TEST(BCursor, TransparencyComesFromTheMaskAndBottomUpRowsAreFlipped)
{
    for (bool bottomUp : {true, false}) {
        CurFile cur = maskedCursor();
        cur.bottomUp = bottomUp;
        const VtrlUI::BCursor cursor(cur.bytes());
        EXPECT_EQ(cursor.hotSpot(), QPoint(3, 5));
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32));
        // CurFile writes row 0 first either way and only changes the sign of the header's height.
        // The red row is therefore image row 31 when bottom-up and row 0 when top-down.
        const int firstRow = bottomUp ? 31 : 0;
        EXPECT_EQ(image.pixel(20, firstRow), 0xFFFF0000u) << bottomUp;
        EXPECT_EQ(image.pixel(20, 31 - firstRow), 0xFF0000FFu) << bottomUp;
        EXPECT_EQ(qAlpha(image.pixel(3, 10)), 0) << bottomUp;
        EXPECT_EQ(qAlpha(image.pixel(8, 10)), 255) << bottomUp;
    }
}

// Wider than 32 pixels the mask rows are 8 bytes; a width byte of 0 is 256.
TEST(BCursor, MaskRowsFollowTheWidthAndZeroMeans256)
{
    struct Case
    {
        int width, height;
        QSize size;
    };
    for (const Case c : {Case{48, 48, {48, 48}}, Case{0, 0, {256, 256}}, Case{0, 16, {256, 16}}}) {
        CurFile cur;
        cur.width = c.width;
        cur.height = c.height;
        // At width 48 a mask row takes ((48 + 31) / 32) * 4 = 8 bytes. Column 40 starts the sixth
        // byte, so a reader that assumed 4-byte rows would miss the edge between 39 and 40.
        cur.transparent = [](int x, int) { return x >= 40; };
        const QImage image = pictureOf(cur.bytes());
        ASSERT_EQ(image.size(), c.size) << c.width;
        EXPECT_EQ(qAlpha(image.pixel(39, 2)), 255) << c.width;
        EXPECT_EQ(qAlpha(image.pixel(40, 2)), 0) << c.width;
    }
}

TEST(BCursor, TheBitmapIsReadWhereTheDirectorySaysIt)
{
    CurFile cur = maskedCursor();
    // The directory now points at 22 + 10 = 32, past ten filler bytes that must not be taken for
    // the header.
    cur.gap = 10;
    const QImage image = pictureOf(cur.bytes());
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixel(20, 31), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(image.pixel(3, 10)), 0);
}

// A picture with its own alpha, and one of 8 bits, go through the toolkit's reader.
TEST(BCursor, AlphaAndPalettePicturesUseTheImageReader)
{
    CurFile alpha;
    alpha.colour = [](int x, int) -> std::uint32_t { return x < 16 ? 0x80FF0000 : 0xFF00FF00; };
    QImage image = pictureOf(alpha.bytes());
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0x80);
    EXPECT_EQ(image.pixel(20, 2), 0xFF00FF00u);

    CurFile palette;
    palette.bitsPerPixel = 8;
    // Stored row 0 is the bottom image row, so the mask clears row 31. Row 10 still shows the
    // palette: even columns black, odd ones white.
    palette.transparent = [](int, int y) { return y == 0; };
    image = pictureOf(palette.bytes());
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixel(0, 10), 0xFF000000u);
    EXPECT_EQ(image.pixel(1, 10), 0xFFFFFFFFu);
    EXPECT_EQ(qAlpha(image.pixel(1, 31)), 0);
}

TEST(BCursor, DamagedFilesGiveAnEmptyPictureWithoutReadingPastTheData)
{
    const QByteArray good = maskedCursor().bytes();
    // Overwrites size bytes at offset, low byte first, in a copy, so each patched case differs
    // from the intact file in one field.
    auto with = [&good](int offset, std::uint32_t value, int size) {
        QByteArray bytes = good;
        for (int i = 0; i < size; ++i)
            bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // The intact file has 22 bytes of directory, 40 of header, 32 * 32 * 4 = 4096 of colours and
    // 32 * 4 = 128 of mask, 4286 in all. A height byte of 0 claims 256 rows.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"directory cut", good.left(21)},
        {"header cut", good.left(40)},
        {"colours cut", good.left(62 + 32 * 32 * 4 - 1)},
        {"mask cut", good.left(good.size() - 1)},
        {"offset past the end", with(18, 0x7FFFFFF0, 4)},
        {"offset inside the directory", with(18, 4, 4)},
        {"header size past the end", with(22, 0xFFFFFFF0, 4)},
        {"header size too small", with(22, 12, 4)},
        {"width larger than the data", with(6, 200, 1)},
        {"height larger than the data", with(7, 0, 1)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(VtrlUI::BCursor(c.bytes).pixmap().isNull()) << c.what;
}

class CursorCommanderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        commander.setCursorChangedCallback([this] { ++changes; });
    }
    void TearDown() override { commander.shutdown(); }

    // Counts from the start of the test, so the expected values are running totals.
    int toggles() const { return log.count(QStringLiteral("CursorCommander: Toggle raw input")); }

    TestEnv::LogCapture log;
    Core::Events::CursorCommander commander{TestEnv::platform()};
    int changes = 0;
};

TEST_F(CursorCommanderTest, ANameKeepsItsFirstImage)
{
    CurFile small;
    CurFile large;
    large.width = large.height = 48;
    commander.addCursor("arrow", small.bytes());
    commander.addCursor("arrow", large.bytes());
    ASSERT_NE(commander.activeCursor(), nullptr);
    EXPECT_EQ(commander.activeCursor()->pixmap().size(), QSize(32, 32));
    // The repeated name runs the callback too, though the image stays the first one; the unknown
    // name below does not.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(commander.enableCursor("hand"));
    EXPECT_EQ(changes, 2);
    commander.showCursor(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->pixmap().size(), QSize(32, 32));
}

TEST_F(CursorCommanderTest, RawInputTogglesOnlyWhenVisibilityChanges)
{
    commander.addCursor("arrow", CurFile().bytes());
    commander.showCursor(false);
    commander.showCursor(false);
    // The second hide still logs and runs the callback, which makes 1 + 2 = 3 with the add, but
    // visibility stays the same and raw input is toggled once.
    EXPECT_EQ(log.count(QStringLiteral("CursorCommander: Disabling active cursor")), 2);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(toggles(), 1);
    EXPECT_FALSE(commander.isVisible());
    EXPECT_EQ(commander.activeCursor(), nullptr);

    commander.restoreSystemCursor();
    EXPECT_EQ(toggles(), 2);
    EXPECT_TRUE(commander.isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Remembered while visible, so hiding and restoring are two real changes: 2 + 2 = 4 toggles.
    commander.rememberCursorVisibility();
    commander.showCursor(false);
    commander.restoreRemembered();
    EXPECT_EQ(toggles(), 4);
    EXPECT_TRUE(commander.isVisible());
}

// The host cannot grow the client without bound: images are capped in size and in number,
// and the one shown is never the one that makes room.
TEST_F(CursorCommanderTest, ImagesAreCappedInSizeAndNumber)
{
    commander.addCursor("huge", QByteArray(Core::Events::CursorCommander::cMaxImageBytes + 1, '\0'));
    EXPECT_EQ(commander.cursorCount(), 0u);
    EXPECT_EQ(log.count(QStringLiteral("CursorCommander: Failed to emplace cursor")), 1);

    const QByteArray image = CurFile().bytes();
    commander.addCursor("kept", image);
    for (size_t i = 0; i < Core::Events::CursorCommander::cMaxCursors + 10; ++i) {
        commander.addCursor("n" + std::to_string(i), image);
        // Showing "kept" again makes it the active image when the next add needs room.
        commander.enableCursor("kept");
    }
    EXPECT_EQ(commander.cursorCount(), Core::Events::CursorCommander::cMaxCursors);
    EXPECT_TRUE(commander.enableCursor("kept"));
    EXPECT_FALSE(commander.enableCursor("n0"));
    EXPECT_TRUE(commander.enableCursor("n" + std::to_string(Core::Events::CursorCommander::cMaxCursors + 9)));
}
