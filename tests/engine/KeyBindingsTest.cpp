/*
 * Checks how actions are tied to keys: swapping a key already in use, refusing keys that may not
 * be bound, capturing the next key pressed, and surviving damaged saved values. Bindings reach
 * their table through a function that returns the preference store, so the fixture can close the
 * store and open its file again to stand for a new run.
 */
#include "engine/KeyBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/PreferenceStore.h"
#include "engine/TempFolder.h"

using engine::KeyBindings;
using engine::PreferenceStore;
using Action = KeyBindings::Action;

namespace {

class KeyBindingsTest : public ::testing::Test {
  protected:
    KeyBindingsTest() { Open(); }

    // Closes the store (committing it) and opens the file again, as a new run would.
    void Open() {
        // The bindings hold a plain pointer to the store, so they must go before it.
        m_bindings.reset();
        m_store.reset();
        m_store = std::make_unique<PreferenceStore>(m_folder / "prefs.db");
        m_bindings = std::make_unique<KeyBindings>(
            [store = m_store.get()]() -> PreferenceStore& { return *store; });
        // Counts from the latest opening only, so a test that reopens starts again from zero.
        m_changes = 0;
        m_bindings->OnChanged.Add([this] { ++m_changes; });
    }

    // Declared before the store, so the folder outlives the open file inside it.
    engine_test::TempFolder m_folder;
    std::unique_ptr<PreferenceStore> m_store;
    std::unique_ptr<KeyBindings> m_bindings;
    int m_changes = 0;
};

TEST_F(KeyBindingsTest, AKeyInUseIsSwappedAndTheChoiceOutlivesTheRunUntilDefaultsAreRestored) {
    m_bindings->Bind(Action::Pause, "w");
    EXPECT_EQ(m_bindings->KeyFor(Action::Pause), "w");
    EXPECT_EQ(m_bindings->KeyFor(Action::MoveUp), "p") << "the old holder takes the old key";
    EXPECT_EQ(m_bindings->ActionFor("w"), Action::Pause);
    m_bindings->Bind(Action::Back, "f5");
    // Nobody held f5, so there is no swap and the old key of Back is left without an action.
    EXPECT_EQ(m_bindings->ActionFor("escape"), std::nullopt);
    EXPECT_EQ(m_changes, 2);

    Open();
    EXPECT_EQ(m_bindings->KeyFor(Action::Pause), "w");
    EXPECT_EQ(m_bindings->KeyFor(Action::MoveUp), "p");
    EXPECT_EQ(m_bindings->KeyFor(Action::Back), "f5");

    m_bindings->RestoreDefaults();
    EXPECT_EQ(m_changes, 1);
    Open();
    for (const Action action : KeyBindings::kActions) {
        EXPECT_EQ(m_bindings->KeyFor(action), KeyBindings::DefaultKey(action));
    }
}

TEST_F(KeyBindingsTest, MenuKeysAndUnknownNamesCannotBeBound) {
    // Letter case matters, and "é" is one character but more than one byte in UTF-8.
    for (const char* key : {"up", "down", "left", "right", "return", "enter", "space", "f11",
                            "back", "", "f0", "f13", "W", "ab", "é"}) {
        EXPECT_FALSE(KeyBindings::IsBindable(key)) << key;
        EXPECT_THROW(m_bindings->Bind(Action::Pause, key), std::invalid_argument) << key;
    }
    EXPECT_EQ(m_bindings->KeyFor(Action::Pause), "p");
    EXPECT_EQ(m_changes, 0);
    for (const char* key : {"q", "7", "f1", "f12", "escape", "tab", "shift"}) {
        EXPECT_TRUE(KeyBindings::IsBindable(key)) << key;
    }
}

TEST_F(KeyBindingsTest, ACaptureTakesTheNextKeyAndAMenuKeyEndsItUnchanged) {
    EXPECT_FALSE(m_bindings->OfferKey("q")) << "nothing to capture";
    m_bindings->BeginCapture(Action::DropMeat);
    EXPECT_TRUE(m_bindings->OfferKey("q"));
    EXPECT_EQ(m_bindings->KeyFor(Action::DropMeat), "q");
    EXPECT_FALSE(m_bindings->Capturing());

    m_bindings->BeginCapture(Action::DropMeat);
    // The menu key counts as taken although it binds nothing.
    EXPECT_TRUE(m_bindings->OfferKey("return"));
    EXPECT_FALSE(m_bindings->Capturing());
    EXPECT_EQ(m_bindings->KeyFor(Action::DropMeat), "q");
}

TEST_F(KeyBindingsTest, ADamagedSavedTableFallsBackToTheDefaults) {
    // "w" already belongs to MoveUp, so the saved table has a duplicate; "up" below is not
    // bindable at all.
    m_store->SetString(KeyBindings::SaveKey(Action::MoveDown), "w");
    EXPECT_EQ(m_bindings->KeyFor(Action::MoveDown), "s");
    EXPECT_EQ(m_bindings->ActionFor("w"), Action::MoveUp);
    m_store->SetString(KeyBindings::SaveKey(Action::MoveDown), "up");
    EXPECT_EQ(m_bindings->KeyFor(Action::MoveDown), "s");
    m_bindings->Bind(Action::MoveDown, "k");
    EXPECT_EQ(m_bindings->KeyFor(Action::MoveDown), "k");
}

}  // namespace
