/*
 * Gives each user-visible text a number that serves as its enum value, its place in the source
 * table and the id that QML passes. A lookup goes from the id through get() to the English source
 * and on to the translators, so one id yields another text after a language switch. The class
 * declares no per-instance data, so a caller that stored a returned string has to ask again after
 * the switch. The asserts behind the class hold the numbering at build time, in every source that
 * includes this header.
 */
#pragma once

#include <QObject>
#include <QString>

// The table of user-visible texts. English source texts live in GTexts.cpp;
// get() returns them through the installed translators (context "GTexts").
// QML reaches the same instance and reads through the `texts` property, so
// its bindings are re-evaluated when textsChanged() is emitted after a
// language switch.
class GTexts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* texts READ texts NOTIFY textsChanged)

public:
    // Values are positions: translation files and QML refer to these ids,
    // so new texts are only ever appended before Txt_Count.
    // clang-format off
    enum TextIDs : int {
        // Only this id is given a value; each later one is its predecessor plus one, so a line put
        // in the middle renumbers everything after it. A new text placed before Txt_Global_Cancel
        // would take 11 and push Cancel to 12, and a translation or setting that refers to 11
        // would then name the wrong text. The fixed underlying type int makes the cast in get(int)
        // well defined for any number, -1 or 9999 included, which leaves the range decision to the
        // other get().
        Txt_Global_OK = 0,  // 0
        Txt_Global_WARNING,
        Txt_Global_PrivacyPolicy,
        Txt_Global_TermsAndConditions,
        Txt_Global_SubscribeAndPlay,
        Txt_Global_Version,
        Txt_Global_WhatsNew,
        Txt_Global_Play,
        Txt_Global_Stop,
        Txt_Global_Test,
        Txt_Global_Default,  // 10
        Txt_Global_Cancel,
        Txt_Global_Save,
        Txt_Global_Refresh,
        Txt_Global_UnderMaintenance,
        Txt_Global_Update,
        Txt_Global_Installed,
        Txt_Global_Free,
        Txt_Global_LicenseRequired,
        Txt_Global_InstallAndPlay,
        Txt_Global_RelaunchNow,  // 20
        Txt_Global_MOUSE,
        Txt_Global_KEYBOARD,
        Txt_Global_AND,
        Txt_Global_CONTROLLER,
        // The twelve months are consecutive, 25 to 36, so month m from 1 to 12 is
        // Txt_Global_Januar + m - 1: March, 3, gives 27. A month of 0 would land on
        // Txt_Global_CONTROLLER, 24, and 13 on Txt_Login_CloudGaming, 37; both are valid ids, so
        // get() would not reject them.
        Txt_Global_Januar,
        Txt_Global_Februar,
        Txt_Global_March,
        Txt_Global_April,
        Txt_Global_May,
        Txt_Global_June,  // 30
        Txt_Global_July,
        Txt_Global_August,
        Txt_Global_September,
        Txt_Global_October,
        Txt_Global_November,
        Txt_Global_December,
        // The enum is unscoped, so all its names share the scope of the class and the prefix keeps
        // similar ones apart. Txt_Login_CreateAccount, 44, and Txt_Create_CreateAccount, 66, are
        // two entries of the table; changing the source text of one leaves the other as it was.
        Txt_Login_CloudGaming,
        Txt_Login_RunHighEnd,
        Txt_Login_Login,
        Txt_Login_Password,  // 40
        Txt_Login_WithFacebook,
        Txt_Login_WithGoogle,
        Txt_Login_NewToVantrelium,
        Txt_Login_CreateAccount,
        Txt_Login_EMailNotVerified,
        Txt_Login_WrongCreds,
        Txt_Login_ServerError,
        Txt_Login_RememberMe,
        Txt_Login_ForgotPassword,
        Txt_Login_LoginToAccount,  // 50
        Txt_Login_EMail,
        Txt_Login_HavingIssue,
        Txt_Login_FAQ,
        Txt_Forgot_ForgotPass,
        Txt_Forgot_EnterEMail,
        Txt_Forgot_EMailInvalid,
        Txt_Forgot_UnableToSend,
        Txt_Forgot_Send,
        Txt_Forgot_RememberPass,
        Txt_Forgot_Log_In,  // 60
        Txt_Forgot_PassResetSent,
        Txt_Forgot_ResetLinkSent,
        Txt_Forgot_FollowDirections,
        Txt_Forgot_DidntReceive,
        Txt_Forgot_BackToLogIn,
        Txt_Create_CreateAccount,
        Txt_Create_AtLeast,
        Txt_Create_RepeatPass,
        Txt_Create_BySigningUp,
        Txt_Create_SignUp,  // 70
        Txt_Create_AlreadyHave,
        Txt_Confirm_LetsBegin,
        Txt_Confirm_ConfirmEMail,
        // Names ending in 1 and 2 are neighbours but separate ids: 74 and 75 here, 116 and 117 for
        // Txt_User_ClickOnShortcut, 283 and 284 for Txt_Loading_SessionWillBeTerminating. Each
        // takes its own get() call.
        Txt_Confirm_DidntReceive1,
        Txt_Confirm_DidntReceive2,
        Txt_Confirm_BackToLogin,
        Txt_Changelog_WhatsNew,
        // Two runs of four follow each other, 78 to 81 and 82 to 85, in matching order. Adding 4
        // leads from one to the other: Txt_ConnTest_Ok, 80, goes to Txt_ConnTest_ConnnectionOk,
        // 84.
        Txt_ConnTest_OhDear,
        Txt_ConnTest_Meh,
        Txt_ConnTest_Ok,  // 80
        Txt_ConnTest_Excelent,
        Txt_ConnTest_ConnectionPoor,
        Txt_ConnTest_ConnectionWeak,
        Txt_ConnTest_ConnnectionOk,
        Txt_ConnTest_ConnectionGreat,
        Txt_ConnTest_ConnectionTest,
        Txt_ConnTest_ConnectionTestResults,
        Txt_ConnTest_Bandwidth,
        Txt_ConnTest_Measured,
        Txt_ConnTest_Recommended,  // 90
        Txt_ConnTest_Latency,
        Txt_ConnTest_ImprovementTipsLabel,
        Txt_ConnTest_ImprovementTips,
        Txt_ConnTest_BackHome,
        Txt_ConnTest_Recheck,
        // The longest unbroken run under one prefix, 96 to 176. Later texts of the same kind stand
        // far below, Txt_User_Settings at 233 for instance, because a new text goes to the end of
        // the table and not to the end of its group.
        Txt_User_LogOut,
        Txt_User_AboutProgram,
        Txt_User_CheckForUpdates,
        Txt_User_AdvancedSettings,
        Txt_User_DisplayConnStatus,  // 100
        Txt_User_AlwaysFullScreen,
        Txt_User_PreserveAspectRatio,
        Txt_User_AllowDistant,
        Txt_User_ShareCrashes,
        Txt_User_WhileSearchingVMs,
        Txt_User_InterfaceLanguage,
        Txt_User_ChangeLanguage,
        Txt_User_AudioSettings,
        Txt_User_Output,
        Txt_User_NoOutputDevices,  // 110
        Txt_User_ClipRecording,
        Txt_User_MyInGameRecordings,
        Txt_User_RecordInGameTips,
        Txt_User_OpenClipLocation,
        Txt_User_Shortcuts,
        Txt_User_ClickOnShortcut1,
        Txt_User_ClickOnShortcut2,
        Txt_User_DefaulConfiguration,
        Txt_User_FullscreenOnOff,
        Txt_User_ReleaseCursor,  // 120
        Txt_User_ClipRecordOnOff,
        Txt_User_UserGuide,
        Txt_User_InterfaceWalkthrough,
        Txt_User_StartDemonstration,
        Txt_User_MyAccount,
        Txt_User_AllSet,
        Txt_User_PasswordHasBeenChanged,
        Txt_User_Nickname,
        Txt_User_Man,
        Txt_User_Woman,  // 130
        Txt_User_NonBinary,
        Txt_User_Gender,
        Txt_User_Day,
        Txt_User_Month,
        Txt_User_Year,
        Txt_User_FacebookLink,
        Txt_User_Phone,
        Txt_User_SaveChanges,
        Txt_User_DiscardChanges,
        Txt_User_AreYouSureCancel,  // 140
        Txt_User_BackToEdit,
        Txt_User_Discard,
        Txt_User_AllChangesSaved,
        Txt_User_EditProfile,
        Txt_User_ChangePassword,
        Txt_User_AmIEvenBorn,
        Txt_User_ChangeAvatar,
        Txt_User_UploadPic,
        Txt_User_SetRandom,
        Txt_User_CurrentPassword,  // 150
        Txt_User_NewPassword,
        Txt_User_AtLeastEight,
        Txt_User_ConfirmPassword,
        Txt_User_CurrentSession,
        Txt_User_ActiveDevices,
        Txt_User_OtherDevices,
        Txt_User_CloseAll,
        Txt_User_SelectYourLanguage,
        Txt_User_LongPress,
        Txt_User_CombinationIsInUse,  // 160
        Txt_User_ManageMySubs,
        Txt_User_MySubscriptions,
        Txt_User_YouCanPlay,
        Txt_User_YouCantPlay,
        Txt_User_FreeTime,
        Txt_User_PlanDetails,
        Txt_User_SubscriptionStatus,
        Txt_User_NoFurtherPayments,
        Txt_User_TryingToPerformWithdrawal,
        Txt_User_WithdrawalOnSchedule,  // 170
        Txt_User_Guest,
        Txt_User_IfTouWantToPlay,
        Txt_User_SubscribeToPlay,
        Txt_User_Subscribe,
        Txt_User_ExpirationDate,
        Txt_User_NextPaymentDate,
        Txt_Term_SubscribeNowToPlayWithoutLimitations,
        Txt_Term_PleaseRate,
        Txt_Term_Proceed,
        Txt_Term_UseDPad,  // 180
        Txt_Spinner_PleaseWait,
        Txt_Splash_Loading,
        Txt_Main_Updating,
        Txt_Main_MyGames,
        Txt_Game_HasBeenAdded,
        Txt_Game_HasBeenRemoved,
        Txt_Game_YouWillFindIt,
        Txt_Game_YouCanAlwaysAdd,
        Txt_TopPanel_SearchFor,
        Txt_TopPanel_NoResultsFound,  // 190
        Txt_Dialogs_DoNotShowAgain,
        Txt_Dialogs_CrashReports,
        Txt_Dialogs_TheChangeWillTakeEffect,
        // A prefix does not mark a range. Txt_Game_ ids began at 185, were interrupted by 189 to
        // 193 and go on here at 194, so a test between the first and last id of a prefix would
        // also accept texts of other groups.
        Txt_Game_CloudSaves,
        Txt_Game_YourProgressCloud,
        Txt_Game_LocalSaves,
        Txt_Game_YourProgressLocal,
        Txt_Game_NoProgressSaves,
        Txt_Game_DoesNotProvideSaves,
        Txt_Game_FailedToFetchImage,  // 200
        Txt_Game_AccountRequiredToPlay,
        Txt_Game_REMOVE,
        Txt_Game_GetTheGame,
        Txt_Game_RelatedGames,
        Txt_Game_ReleaseDate,
        Txt_Game_Publisher,
        Txt_Game_OfficialGamePage,
        Txt_Global_Recent,
        Txt_Global_New,
        Txt_Global_ABOUT,  // 210
        Txt_Global_AToZ,
        Txt_Global_ZToA,
        Txt_Global_Popular,
        Txt_Global_Retry,
        Txt_Home_AllGenres,
        Txt_Home_AllPlatforms,
        Txt_Maintenance_ServiceIsUnder,
        Txt_Maintenance_WeWillBeBack,
        // Txt_Updates_ and Txt_Update_ are two prefixes that differ by one letter and sit side by
        // side: 219 and 220 belong to the first, 221 to 225 to the second. Both come up again from
        // 445 on, so check the letter when picking an id.
        Txt_Updates_UpdatesAvailable,
        Txt_Updates_YouHaveLatest,  // 220
        Txt_Update_UpdateApp,
        Txt_Update_NoUpdateRequired,
        Txt_Update_Awesome,
        Txt_Update_SomethingWentWrong,
        Txt_Update_Updating,
        Txt_NoConnect_OhDearWeCant,
        Txt_NoConnect_PleaseCheckConnect,
        Txt_Global_Reconnect,
        // The third part of the name recurs under other prefixes: Txt_User_ReleaseCursor is 120,
        // this one 229 and Txt_Loading_ReleaseCursor 285. They are separate entries, so a change
        // of wording has to be considered for each.
        Txt_Streaming_ReleaseCursor,
        Txt_Streaming_LongEscPress,  // 230
        Txt_Streaming_CursorRelease,
        Txt_Streaming_FullscreenOnOff,
        Txt_User_Settings,
        Txt_User_DeleteAccount,
        Txt_Carousel_NextTab,
        Txt_Carousel_PrevTab,
        Txt_Game_OnSale,
        Txt_Game_FreeWeekend,
        Txt_Game_MoreInfo,
        Txt_Home_ReceivedTimeGift,  // 240
        Txt_Home_SpendItWisely,
        Txt_Global_Alright,
        Txt_Crashes_ShareLogs,
        Txt_Crashes_ThisDataIsCritical,
        Txt_Crashes_ThisSettingCanBeChanged,
        Txt_Global_Skip,
        Txt_Global_Allow,
        Txt_Queue_Hrs,
        Txt_Queue_Mins,
        Txt_Queue_Seconds,  // 250
        Txt_Queue_VirtualMachineFound,
        Txt_Queue_TimesOut,
        Txt_Queue_Oops,
        Txt_Queue_LookingForNext,
        Txt_Queue_PositionInTheQueue,
        Txt_Queue_FreeTrial,
        Txt_Queue_SkipWait,
        Txt_Queue_YouCanStartGame,
        Txt_Queue_YouDisconnected,
        Txt_Queue_RemovedByAdmin,  // 260
        Txt_Queue_GameLaunchedElsewhere,
        Txt_Queue_AboutToLeaveQueue,
        Txt_Queue_EstimatedWaitTime,
        Txt_Global_Start,
        Txt_Global_Close,
        Txt_Global_Proceed,
        Txt_Global_Copy,
        Txt_Exit_ProgressMayLost,
        Txt_Exit_MakeSureExitProperly,
        Txt_Global_GoBack,  // 270
        Txt_Global_CloseApp,
        Txt_Overlay_UseDPad,
        Txt_User_WhoAmI,
        Txt_User_Input,
        Txt_User_NoInputDevices,
        Txt_Loading_ToReleaseCursor,
        Txt_Loading_OnKeyboard,
        Txt_Loading_SystemButtons,
        Txt_Loading_OnController,
        Txt_Loading_SearchingForTheNearest,  // 280
        Txt_Loading_ConnectingToServer,
        Txt_Loading_PreparingYourSaved,
        Txt_Loading_SessionWillBeTerminating1,
        Txt_Loading_SessionWillBeTerminating2,
        Txt_Loading_ReleaseCursor,
        Txt_Loading_Saves,
        Txt_Loading_ToSaveProgress,
        Txt_Loading_Inactivity,
        Txt_Priority_NoAvailVMs,
        Txt_Priority_ConnectToOther,  // 290
        Txt_Priority_StreamQualityMayVary,
        Txt_Global_Terminate,
        Txt_Global_Connect,
        Txt_Session_SessionInfo,
        Txt_Session_ShowStatistic,
        Txt_Global_SessionID,
        Txt_Global_Server,
        Txt_SS_EndSession,
        Txt_SS_GeneralSettings,
        Txt_Global_Sensitivity,  // 300
        // Counterparts of earlier Txt_User_ ids with entries of their own: the aspect ratio is 301
        // here and 102 there, clip recording 302 and 111, the clip location 305 and 114.
        Txt_SS_PreserveAspectRatio,
        Txt_SS_ClipRecording,
        Txt_SS_ShortClipsUpTo,
        Txt_SS_RecordStop,
        Txt_SS_OpenClipLocation,
        Txt_SS_VideoSettings,
        Txt_Global_Bright,
        Txt_Global_Custom,
        Txt_SS_ResetToDefaults,
        Txt_Global_Brightness,  // 310
        Txt_Global_Contrast,
        Txt_Global_Saturation,
        Txt_SS_HideAdvancedInfo,
        Txt_SS_ShowAdvancedInfo,
        Txt_Unstable_ConnectionUnstable,
        Txt_Unstable_GotIt,
        Txt_SP_Bitrate,
        Txt_SP_Mbps,
        Txt_SP_StreamFPS,
        Txt_SP_DecodedFPS,  // 320
        Txt_SP_Latency,
        Txt_Global_ms,
        Txt_Timeout_DoNotDetectActivity,
        Txt_Timeout_SessionEnded,
        Txt_Timeout_StillHere,
        Txt_Recording_ClipCouldNotBeSaved,
        Txt_Recording_Recording,
        Txt_Recording_Processing,
        Txt_Recording_Failed,
        Txt_Recording_Saved,  // 330
        Txt_Global_Back,
        Txt_Global_Finish,
        Txt_Global_Next,
        Txt_Subs_NextBillingDate,
        Txt_Subs_ActivationDate,
        Txt_Subs_LastBillingDate,
        Txt_Subs_ManageSubscriptions,
        // Txt_Cpp_ ids run from 338 to 387 with five Txt_Global_ ids in between, such as
        // Txt_Global_Launch at 358 and Txt_Global_account at 385.
        Txt_Cpp_ConnectionNotStable,
        Txt_Cpp_MayBeProblemWithNetwork,
        Txt_Cpp_ThisQueueNotActive,  // 340
        Txt_Cpp_YouGotInLine,
        Txt_Cpp_TerminateSession,
        Txt_Cpp_AllUnsavedLost,
        Txt_Cpp_CombinationInUse,
        Txt_Cpp_PleaseUseModifier,
        Txt_Cpp_ThankYouForTheGame,
        Txt_Cpp_SeeYouSoon,
        Txt_Cpp_ActivateYourSub,
        Txt_Cpp_ChooseYourTariff,
        Txt_Cpp_SkipForNow,  // 350
        Txt_Cpp_SavingYourProgress,
        Txt_Cpp_YourPreviousSaved,
        Txt_Cpp_UserBlocked,
        Txt_Cpp_ContactSupport,
        Txt_Cpp_PrevSessWillTerminate,
        Txt_Cpp_PerhapsGameRunning,
        Txt_Cpp_WantToStartNewSess,
        Txt_Global_Launch,
        Txt_Cpp_TheGameIsRunning,
        Txt_Cpp_WantToKeep,  // 360
        Txt_Cpp_WantToLaunchNew,
        Txt_Cpp_WeCouldNotConnectYou,
        Txt_Cpp_ThereMayBeNetworkProblem,
        Txt_Cpp_ConnectionIsNotStable,
        Txt_Cpp_ProblemWithNetworkConnection,
        // Held at 366 by an assert below the class, and with it the number of ids above: adding or
        // removing one of them stops the build.
        Txt_Cpp_HWDecoderIsMissing,
        Txt_Cpp_OkLetsGo,
        Txt_Global_Error,
        Txt_Global_LogOut,
        Txt_Cpp_SetupFailed,  // 370
        Txt_Cpp_CheckYorDeviceNotAcquired,
        Txt_Cpp_SureToLeave,
        Txt_Cpp_FailedToLogout,
        Txt_Global_Confirmation,
        Txt_Cpp_PleaseChooseNewAvatar,
        Txt_Cpp_CouldNotFetchGameInfo,
        Txt_Cpp_UnableToAddGame,
        Txt_Cpp_UnableToRemoveGame,
        Txt_Cpp_FailedToFetchGateways,
        Txt_Cpp_game,  // 380
        Txt_Cpp_GameHasLaunchLimit,
        Txt_Cpp_BeforeYourStart,
        Txt_Cpp_ReadMore,
        Txt_Cpp_VantreliumAllowsYou,
        Txt_Global_account,
        Txt_Cpp_WeApologize,
        Txt_Cpp_WeUnableToStartGame,
        Txt_Term_SorryNoRes,
        Txt_Term_PleaseTryAgain,
        Txt_Term_OOOPS,  // 390
        Txt_Term_OurSupportTeams,
        // Q_ENUM publishes the names as well as the numbers, so QML and lookups by key depend on
        // this exact spelling. Renaming an id breaks them even though its value stays the same.
        Txt_Streamin_Streaming,
        Txt_Streaming_FPS,
        Txt_Streaming_ChangingFpsMayFreeze,
        Txt_Streaming_MayVary,
        Txt_Game_ForMoreInformation,
        Txt_Game_AllRightsBelongsToOwners,
        Txt_User_UpgradeToUltra,
        Txt_Global_Leave,
        Txt_SysTray_Library,  // 400
        Txt_SysTray_Install,
        Txt_SysTray_Profile,
        Txt_SysTray_Exit,
        Txt_User_LockCursor,
        Txt_Game_NowFree,
        Txt_Game_Developer,
        Txt_Common_Media,
        Txt_Game_UseTriggersToScroll,
        Txt_User_ShowTrayIcon,
        Txt_Global_UseYourPhone,  // 410
        Txt_Global_QrAccess,
        Txt_Global_Connections,
        Txt_Global_Connection,
        Txt_Global_On,
        Txt_Global_Off,
        Txt_Global_Connected,
        Txt_Global_NotConnected,
        Txt_Global_Secured,
        Txt_Global_Open,
        Txt_Global_AutoConnectToNetwork,  // 420
        Txt_Global_ConnectionFailed,
        Txt_Global_Enabled,
        Txt_Global_Disabled,
        Txt_Global_Disconnect,
        Txt_WiFi_isOff,
        Txt_WiFi_isOffTip,
        Txt_WiFi_noInternet,
        Txt_SS_KeyboardLayout,
        Txt_Global_PowerOff,
        Txt_Global_WantToPowerOff,  // 430
        Txt_Game_GameAccountRequiredToPlay,
        Txt_Global_CurrentlyUnavailable,
        Txt_Bt_Pair,
        Txt_Bt_Unpair,
        Txt_Bt_TryingToConnect,
        Txt_Global_Codec,
        Txt_ConnTest_SeeAll,
        Txt_ConnTest_BackToResults,
        Txt_ConnTest_LatencyMS,
        Txt_Global_Hold,  // 440
        Txt_Global_Upgrade,
        Txt_LatestApp_Try,
        Txt_LatestApp_HelpUsImprove,
        Txt_LatestApp_RevertSettings,
        Txt_Updates_UpdateApp,
        Txt_Updates_WeWillUpdateYourApp,
        Txt_Updates_YouAreRecomendedToUpgrade,
        Txt_Updates_TheLatestFeatures,
        Txt_Updates_AppVersion,
        Txt_Updates_Links_AppVersions,  // 450
        Txt_Updates_Links_LegacyApp,
        Txt_Updates_SwitchToStable,
        // Not the same id as Txt_Global_WhatsNew, 6, or Txt_Changelog_WhatsNew, 77; this one is
        // 453.
        Txt_Global_WatsNew,
        Txt_Global_Install,
        Txt_Changelog_QuickLook,
        Txt_Update_Downloading,
        Txt_Update_Installing,
        Txt_Update_ReadOnlyVolume,
        // This id and the next two, 459 to 461, are each held by an assert, so swapping any of
        // them fails the build.
        Txt_User_MicOnOff,
        Txt_Update_NotOwnFolder,  // 460
        Txt_Term_SessionHasEnded,  // 461
        // From here to the end, 462 to 476, no id has an assert of its own. The check on Txt_Count
        // notices one added or removed, but not two that change places.
        Txt_Game_PlatformAccountRequired,
        Txt_Global_Stable,
        Txt_Global_Latest,
        Txt_Global_Unnamed,
        Txt_Login_UnknownHost,
        Txt_Login_Refused,
        Txt_Login_NoRoute,
        Txt_Login_TimedOut,
        Txt_Login_Certificate,
        Txt_Login_ConnectionLost,
        Txt_Login_GoogleFailed,  // 471
        Txt_User_ThisDevice,
        Txt_User_NoOtherDevices,
        Txt_ConnTest_NoPings,
        Txt_Global_PlatformAccount,
        // Not a text but the number of ids: 477, so valid ids are 0 to 476. It has to stay last,
        // because a text placed after it would lie outside the range it describes.
        Txt_Count
    };
    // clang-format on
    Q_ENUM(TextIDs)

    explicit GTexts(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    ~GTexts() override;

    // Returns a null QString for ids outside the table (including negatives).
    // Qualified so the meta-method reads get(GTexts::TextIDs), the name the
    // enum's metatype is registered under (invokeMethod, queued calls).
    Q_INVOKABLE QString get(GTexts::TextIDs id) const;
    // For callers holding a plain number (settings, models, QVariant).
    QString get(int id) const { return get(static_cast<TextIDs>(id)); }

    // The pointer never changes; what matters is that a binding reads a property with a NOTIFY
    // signal on its way to get(). A binding that calls get() on the object directly has read no
    // such property, so textsChanged() would not make it run again.
    QObject* texts() { return this; }

signals:
    // Has to be emitted after the new translators are installed: bindings call get() again in
    // response, and before that they would fetch the old language once more.
    void textsChanged();

private:
    // Declared without a bound, so sizeof cannot give its length from this header; Txt_Count is
    // the length that other code can see.
    static const char* const gTexts[];
};

// These asserts are sample points along the table. Each compares one id with its agreed number, so
// a shift shows as a build error at the first point behind the change, instead of as wrong texts
// at run time.
static_assert(GTexts::Txt_Global_OK == 0, "text ids start at 0");
// A text inserted at 200 would make this id 367 and fail here, as well as at every later point.
static_assert(GTexts::Txt_Cpp_HWDecoderIsMissing == 366, "text ids must not move");
// Narrows the search: if this one fails while the one above holds, the change lies after 366 and
// no further down than 420.
static_assert(GTexts::Txt_Global_AutoConnectToNetwork == 420, "text ids must not move");
static_assert(GTexts::Txt_User_MicOnOff == 459, "text ids must not move");
static_assert(GTexts::Txt_Update_NotOwnFolder == 460, "text ids must not move");
static_assert(GTexts::Txt_Term_SessionHasEnded == 461, "text ids must not move");
// The one number that is meant to grow. Appending a text before Txt_Count makes it 478, and this
// line has to be raised in the same change; if an assert above fails too, the text was not put at
// the end.
static_assert(GTexts::Txt_Count == 477, "text ids must not move");

namespace TextsManager {
// Created during static initialisation; the GUI object adopts it and takes it down at
// shut-down, after which it reads as null.
extern GTexts* _gTexts;
} // namespace TextsManager
