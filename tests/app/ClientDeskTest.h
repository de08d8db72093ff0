#pragma once

#include "ItemProbe.h"
#include "SoundServer.h"
#include "UserDesk.h"
#include "common/ExtraDisplay.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// What the tests that drive the real executable through a whole session share: an X server
// (1920x1080) and a sound server of their own, the client's item probe, the user's desk on
// that display, the presses of the session's end and rating, and screenshots in the build
// folder named after the test's prefix.
class ClientDeskTest : public testing::Test
{
protected:
    // The prefix names the probe's and the sound server's files and the screenshots.
    explicit ClientDeskTest(const QString& prefix);

    void SetUp() override;

    // Presses the item once it shows.
    void click(const QByteArray& objectName);
    void save(const QImage& image, const QString& name) const;
    // From the overlay on: End session, confirmed.
    void endFromOverlay();
    // The last page's rating, then on to the home page.
    void rate(int stars);

    const QString prefix;
    SoundServer pulse;
    ItemProbe probe;
    std::unique_ptr<TestEnv::ExtraDisplay> display;
    std::unique_ptr<UserDesk> desk;
};
