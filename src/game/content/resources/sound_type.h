/*
 * Gives sounds fixed numbers under readable names, so that code can pass a typed value instead of
 * a bare integer.
 */
#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

// Each value is written out, so entries can be moved or inserted without changing the others. The
// list is not in numeric order: LuckyEventPrompt (120516000) follows LineageProduct00 (121600000).
// Invalid is the only negative value and no entry is 0, so a zeroed value matches no name, not
// even Invalid. MusicF00 to MusicF11 and VorskDialogue00 to VorskDialogue04 run without gaps:
// MusicF00 plus 7 is 130600007, which is MusicF07.
ENGINE_ENUM(SoundType, Invalid = -1, BusinessAcquired = 20100000, BusinessMilestoneAvailable = 21301000,
            BusinessPercentPurchaseToggle = 21616200, BusinessUpgrade = 22100000, CratesEnter = 30500000,
            CratesOpen = 31500000, CratesScreen = 31900000, CurrencyAdvisorCollection = 30103000,
            CurrencyPremiumCollection = 31603000, CurrencySoftCollection = 31903000, GenericPraise = 71600000,
            GenericSlam = 71900000, LineageProduct00 = 121600000, LuckyEventPrompt = 120516000,
            LuckyEventPromptTruck = 120516200, MinigameCountdownEnd = 130305010, MinigameCountdownStart = 130319010,
            MinigamePlayerCrit = 131603010, MinigamePlayerTap = 131620010, MinigamePlayerWin = 131623010,
            MinigameVorskOut = 131915010, MinigameVorskWin = 131923010, MinigameTimerRunsOut = 132018010,
            MinigameWinnerDeclared = 132304010, MusicCrates = 130300000, MusicF00 = 130600000, MusicF01 = 130600001,
            MusicF02 = 130600002, MusicF03 = 130600003, MusicF04 = 130600004, MusicF05 = 130600005,
            MusicF06 = 130600006, MusicF07 = 130600007, MusicF08 = 130600008, MusicF09 = 130600009,
            MusicF10 = 130600010, MusicF11 = 130600011, MusicLuckyEvent = 131205000, MusicMain = 131300000,
            QuestComplete = 170300000, RewardSummarySlam = 181919000, VorskDialogue00 = 190400000,
            VorskDialogue01 = 190400001, VorskDialogue02 = 190400002, VorskDialogue03 = 190400003,
            VorskDialogue04 = 190400004, SpeechBubbleClose = 190203000, SpeechBubbleOpen = 190215000,
            TimeWarpActivated = 202300000, UIButtonConfirm = 210203000, UIButtonLocked = 210212000,
            UIButtonUnavailable = 210266750, UIPopupDismiss = 211604000, UIPopupShow = 211619000,
            UIScreenDismiss = 211904000, UIScreenShow = 211919000, UIToastShow = 212019000);

}  // namespace Trel
