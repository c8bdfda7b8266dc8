#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

/// Why a view was shown or dismissed. Only the names leave the program; a value spells a mnemonic, two digits a letter.
ENGINE_ENUM(
    UISource, Invalid = -1, AndroidButtonMenu = 11402210, CustomerSupportTool = 32119210, DebugMenu = 40513050,
    Festival = 60500000, HUDButtonAdvisors = 82102010, HUDButtonClaimRewards = 82102030, HUDButtonFestivals = 82102060,
    HUDButtonMinigame = 82102130, HUDButtonProfitBoost = 82102162, HUDButtonQuitFestival = 82102170,
    HUDButtonShop = 82102190, HUDButtonSettings = 82102191, HUDButtonTopVorsk = 82102204, HUDButtonTrades = 82102206,
    HUDTopCurrencyAdvisor = 82103010, HUDTopCurrencyPremium = 82103160, HUDTopCurrencySoft = 82103190,
    InvalidState = 91419200, LuckyEvent = 122105220, MainStart = 130119200, NavigateBackwards = 140102010,
    NavigationButton = 140102210, NullReference = 142118050, OfflineIncome = 150609140,
    PopupAdvisorButtonShop = 160102190, PopupAdvisorInfo = 160104000, PopupAdvisorInfoUpgrade = 160104090,
    PopupAdvisorInfoButtonDismiss = 160104094, PopupAdvisorUpgradeConfirm = 160104213, PopupBusinessInfo = 160221000,
    PopupBusinessInfoUpgrade = 160221090, PopupBusinessInfoButtonDismiss = 160221094, PopupChooseCrate = 160303000,
    PopupCrateInfo = 160309000, PopupCrateInfoButtonBuy = 160309022, PopupCrateInfoFreeClaim = 160309063,
    PopupCrateInfoQuestClaim = 160309173, PopupConfirmationButtonConfirm = 160315023,
    PopupConfirmationButtonDecline = 160315024, PopupCrateInfoButtonDismiss = 160318094, PopupFeaturedOffer = 160615000,
    PopupFestivalRewards = 160618000, PopupGenericMessageButtonDismiss = 160705134, PopupManager = 161300000,
    PopupManagerDismissAll = 161304091, PopupManagerMainUnpause = 161313010, PopupManagerPending = 161316050,
    PopupManagerResurrect = 161318050, PopupManagerScreenShow = 161319030, PopupManagerToastDismiss = 161320150,
    PopupNotEnoughCurrency = 161415050, PopupOfferwall = 161506060, PopupPurchaseConfirmation = 161603000,
    PendingPopupManagerHeartbeat = 161613080, PopupQuitGameButtonDismiss = 161707024,
    PopupQuitGameCancelled = 161707030, PopupRateUsButtonConfirm = 161821023, PopupRateUsButtonDecline = 161821024,
    PopupWelcomeBack = 162302010, PopupWhatsNew = 162314020, ScreenAdvisor = 190100000,
    ScreenAdvisorButtonShop = 190102190, ScreenBiddingGame = 190107000, ScreenAvatarSelection = 190119050,
    ScreenFestival = 190600000, ScreenLandingInfoButton = 191209020, ScreenManager = 191300000,
    ScreenManagerPending = 191316050, ScreenManagerPopupDismiss = 191316154, ScreenManagerResurrect = 191318050,
    ScreenPromoteMiniGameAdvisors = 191613070, ScreenSendFeedbackButtonDismiss = 191906024,
    ScreenSendFeedbackButtonSend = 191906029, ScreenShop = 191908000, ScreenTopVorsk = 192015000,
    ScreenTransition = 192018000, ToastBaseTap = 200220010, ToastBaseTimeOut = 200220090, Toaster = 201500000,
    Tutorial = 202100000, TutorialButton = 202102000, TutorialManager = 202113000,
    TutorialManagerCloudSaveLoad = 202113030, TutorialSkip = 202119000, UIBaseInvokeException = 210209050,
    UIManager = 211300000, UIManagerDebug = 211304000, UIManagerIAP = 211309000, UIManagerLoadingDismiss = 211312040,
    UIManagerLoadingShow = 211312190, UIManagerOpenURL = 211315210, WidgetAdvisor = 230104000, WidgetQuest = 230917210,
    WidgetLineageTradeNow = 231220140, WidgetMapBusinessInfoButton = 231302090, WorldChange = 231503080,
    WidgetProductAdvisor = 231601040, WidgetProductCrate = 231603000, WidgetProductCurrencyAdvisor = 231603010,
    WidgetProductCurrencyPremium = 231603160, WidgetProductFreeAdvisor = 231606010, WidgetProductFreeCrate = 231606030,
    WidgetProductFestivalPass = 231606160, WidgetProductOfferwall = 231615000, WidgetProductPack = 231616160,
    WidgetProductTimeWarp = 231620230, WidgetProductVIP = 231622090);

}  // namespace Trel
