/*
 * Holds the property-based view models to the contract that QML relies on: each write is
 * announced, fresh objects have known defaults, and the names used from QML exist. The first test
 * walks the properties through the meta-object system, so new properties are covered without
 * editing it, while defaults are listed by hand. The last two tests cover derived values, namely
 * which dialogs hold back the stream's input and how the start progress is packed into one number.
 */
#include "view/AlertModel.h"
#include "view/AudioModel.h"
#include "view/ChangelogModel.h"
#include "view/QueueModel.h"
#include "view/SettingsModel.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"
#include "view/VideoRecordingModel.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Gives fresh models on each call, owned by the returned vector. A new model class has to be added
// here, or the write test will not see it.
std::vector<std::unique_ptr<QObject>> everyModel()
{
    std::vector<std::unique_ptr<QObject>> models;
    models.push_back(std::make_unique<VtrlUI::UIModel>());
    models.push_back(std::make_unique<VtrlUI::StreamModel>());
    models.push_back(std::make_unique<VtrlUI::SettingsModel>());
    models.push_back(std::make_unique<VtrlUI::QueueModel>());
    models.push_back(std::make_unique<VtrlUI::UpdaterModel>());
    models.push_back(std::make_unique<VtrlUI::AlertModel>());
    models.push_back(std::make_unique<VtrlUI::AudioModel>());
    models.push_back(std::make_unique<VtrlUI::ChangelogModel>());
    models.push_back(std::make_unique<VtrlUI::SpeedtestModel>());
    models.push_back(std::make_unique<VtrlUI::VideoRecordingModel>());
    return models;
}

// QML re-triggers its bindings by writing a value again: every writable property of every
// model announces each write once, equal or not, with the value written.
TEST(PropertyModels, EveryWriteAnnouncesItselfOnceEvenUnchanged)
{
    for (const auto& model : everyModel()) {
        const QMetaObject* meta = model->metaObject();
        // Starting at propertyOffset() leaves out inherited properties such as objectName, which
        // QObject does not announce when the value stays equal.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.isWritable())
                continue;
            SCOPED_TRACE(std::string(meta->className()) + "::" + property.name());
            ASSERT_TRUE(property.hasNotifySignal());
            // The digit 2 is the prefix that the SIGNAL() macro puts before a signature, and the
            // string form of QSignalSpy expects it.
            QSignalSpy spy(model.get(), QByteArray("2") + property.notifySignal().methodSignature());
            // Writing back the value just read means neither write changes anything. A setter that
            // returns early on equal values would give a count of 0 instead of 2.
            const QVariant value = property.read(model.get());
            ASSERT_TRUE(property.write(model.get(), value));
            ASSERT_TRUE(property.write(model.get(), value));
            ASSERT_EQ(spy.count(), 2);
            // Signals without exactly one argument are only counted. Index 1 is the second write.
            if (property.notifySignal().parameterCount() == 1) {
                EXPECT_EQ(spy.at(1).at(0), value);
            }
        }
    }
}

TEST(PropertyModels, FreshModelsHoldTheirDefaults)
{
    struct Case
    {
        const char* property;
        QVariant expected;
    };
    const auto check = [](QObject& model, const std::vector<Case>& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(model.property(c.property), c.expected) << model.metaObject()->className() << "::" << c.property;
    };
    VtrlUI::UIModel root;
    check(root, {{"consentGiven", true}, {"recommendedBitrate", 25}, {"consentShown", false}, {"poorCon", 0}});
    // Every other flag of the root starts false.
    const QMetaObject* meta = root.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Flags added later are checked here too, so one that starts true needs an exception like
        // consentGiven, whose default is checked above.
        if (property.type() == QVariant::Bool && QByteArray(property.name()) != "consentGiven") {
            EXPECT_FALSE(property.read(&root).toBool()) << property.name();
        }
    }
    EXPECT_TRUE(root.noAnyOverlayVisible());
    // The pages connect to the queue's hand-over by this very name.
    EXPECT_GE(root.metaObject()->indexOfSignal("requestStartSteraming(int)"), 0);
    VtrlUI::QueueModel queue;
    check(queue, {{"numberInQueue", 1}, {"waitTimeHours", 0}, {"waitTimeMinutes", 1}});
    VtrlUI::StreamModel stream;
    // QVariant has no constructor for long, so a bare 0L would be ambiguous and fromValue() is
    // needed.
    check(stream, {{"codec", "h264"}, {"streamStartProgress", QVariant::fromValue(0L)}});
    VtrlUI::SettingsModel settings;
    check(settings, {{"mouseSens", 1.0f}, {"outGain", 1.0f}, {"micGain", 0.5f}, {"micSens", 0.3f}, {"contrast", 1.0f}});
    EXPECT_NE(settings.shortcutFull(), nullptr);
    EXPECT_NE(settings.shortcutRelease(), nullptr);
    EXPECT_NE(settings.shortcutClip(), nullptr);
    // Unlike the three shortcuts above, this one starts as null, so its readers have to allow for
    // that.
    EXPECT_EQ(settings.shortcutMic(), nullptr);
    VtrlUI::AlertModel alert;
    check(alert, {{"type", "Done"}});
    VtrlUI::AudioModel audio;
    check(audio, {{"currAudioOut", -1}, {"currAudioIn", -1}});
    VtrlUI::SpeedtestModel speed;
    check(speed, {{"maxBitRate", 4}});
}

// Five of the flags make noAnyOverlayVisible() false. The other five leave it true although they
// are set, so a new dialog flag needs a deliberate choice between the two groups.
TEST(PropertyModels, OnlyTheDialogsOverTheStreamHoldItsInputBack)
{
    struct Case
    {
        const char* flag;
        bool inputGoesThrough;
    };
    const std::vector<Case> cases = {
        {"overlayVisible", false},           {"timeoutVisible", false}, {"message_Visible", false},
        {"customDialogVisible", false},      {"exit_Visible", false},   {"tutorialVisible", true},
        {"priorityVisible", true},           {"freeTimeVisible", true}, {"consentMsgVisible", true},
        {"initialSettingsDlgVisible", true},
    };
    for (const Case& c : cases) {
        // A new model for each flag keeps one set by an earlier case from deciding the result.
        VtrlUI::UIModel model;
        // setProperty() returns false for a name the class does not declare, so a renamed flag
        // stops the test here.
        ASSERT_TRUE(model.setProperty(c.flag, true));
        EXPECT_EQ(model.noAnyOverlayVisible(), c.inputGoesThrough) << c.flag;
    }
}

// The packed number holds the state in bits 16 to 23, the current step in bits 8 to 15 and the
// count in the lowest 8 bits. LoadingSaves with 100 of 100 gives 0x026464, since 100 is 0x64. Each
// part is cut to one byte: a count of 263 is 0x107 and is kept as 7. Idle ignores both numbers and
// gives 0xFFFFFF.
TEST(PropertyModels, StartProgressPacksStateStepAndCount)
{
    using VtrlUI::StreamModel;
    struct Case
    {
        StreamModel::StreamStartState state;
        int current;
        int count;
        long packed;
    };
    const std::vector<Case> cases = {
        {StreamModel::Pinging, 3, 5, 0x000305},
        {StreamModel::Idle, 3, 5, 0xFFFFFF},
        {StreamModel::Idle, 0, 0, 0xFFFFFF},
        {StreamModel::LoadingSaves, 100, 100, 0x026464},
        {StreamModel::WSConnection, 1, 256 + 7, 0x010107},
    };
    for (const Case& c : cases) {
        const long packed = StreamModel::packStartProgress(c.state, c.current, c.count);
        EXPECT_EQ(packed, c.packed) << c.state << " " << c.current << "/" << c.count;
        EXPECT_EQ(StreamModel::startProgressState(packed), c.state);
        // Idle overwrites the step and count with its fixed pattern, so only its state can be read
        // back.
        if (c.state != StreamModel::Idle) {
            EXPECT_EQ(StreamModel::startProgressCurrent(packed), c.current & 0xFF);
            EXPECT_EQ(StreamModel::startProgressCount(packed), c.count & 0xFF);
        }
    }
}

} // namespace
