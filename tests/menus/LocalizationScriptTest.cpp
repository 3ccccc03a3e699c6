/*
 * Checks that the script fills its own placeholder in a text and leaves a foreign one as written,
 * and that switching its object off and on again registers it with the localisation a single time.
 */
#include "menus/MainMenuScene.h"

#include "menus/LocalizationScript.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

using test::MainMenuScene;

TEST(LocalizationScript, FillsTheBoughtAmountAndNothingElse) {
    MainMenuScene menu;
    ASSERT_NE(LocalizationScript::instance, nullptr);
    LocalizationScript::instance->boughtBoosterAmount = 5;
    EXPECT_EQ(menu.engine.localisation.ApplyParameters("+{boughtBoosterAmount} {levelNumber}"), "+5 {levelNumber}");
}

TEST(LocalizationScript, JoinsTheProvidersOnceWhileEnabled) {
    MainMenuScene menu;
    GameObject& holder = menu.Object("LocalizationScript");
    LocalizationScript& script = menu.Get<LocalizationScript>("LocalizationScript");
    holder.SetActive(false);
    EXPECT_FALSE(menu.engine.localisation.HasParameterProvider(script));
    holder.SetActive(true);
    holder.SetActive(false);
    holder.SetActive(true);
    script.boughtBoosterAmount = 3;
    EXPECT_EQ(menu.engine.localisation.ApplyParameters("{boughtBoosterAmount}"), "3");
    // One removal has to be enough: if the second activation had added the script again, a
    // registration would be left over and found on the next line.
    menu.engine.localisation.RemoveParameterProvider(script);
    EXPECT_FALSE(menu.engine.localisation.HasParameterProvider(script)) << "it was added only once";
}

}  // namespace
}  // namespace vortex
