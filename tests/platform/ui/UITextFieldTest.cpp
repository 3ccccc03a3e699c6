// The one-line text field: editing by characters (not bytes), the length limit, what typing and
// pasting may put in, and how it shares the keyboard with the button focus.
#include "platform/ui/UITextField.h"

#include "UIFixture.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

// A modal dialog with the field at y 420 and two buttons below it at y 300, so Down and Up can
// move between them. The callbacks log into the vectors, which lets a test check how often and in
// what order the field reported.
struct Form : test::UIFixture {
    Form() {
        UIPanel& dialog = MakePanel("NameDialog", true);
        GameObject& object = scene().CreateObject("NameField", "Untagged", &dialog.transform());
        object.transform().SetPosition({640, 420, 0});
        field = &object.AddComponent<UITextField>(400.0f, 60.0f);
        // The cases below depend on this limit: "12345678" is full, while six letters leave room
        // for two more.
        field->maxLength = 8;
        // Both callbacks capture this, so a Form must stay where it was built; a copy would still
        // log into the original.
        field->onChanged = [this](const std::string& text) { changes.push_back(text); };
        field->onSubmit = [this](const std::string& text) { submits.push_back(text); };
        MakeButton("NameOk", {600, 300}, &dialog.transform());
        MakeButton("NameCancel", {800, 300}, &dialog.transform());
    }
    // The whole string is queued before the one frame runs, so it reaches the field in a single
    // step: typing "Mila" logs one change, not four.
    void Type(std::string_view text) {
        engine.input.TypeText(text);
        Frames(1);
    }
    void Edit(EditKey key) {
        engine.input.PressEditKey(key);
        Frames(1);
    }
    UITextField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submits;
};

TEST(UITextField, EditsCountCharactersNotBytes) {
    struct Case {
        const char* name;
        const char* start;
        // Counted in characters: 5 is the end of "Đorđe", although its UTF-8 form takes 7 bytes.
        int caret;
        void (*edit)(UITextField&);
        const char* text;
        int caretAfter;
    };
    const Case cases[] = {
        {"backspace takes a whole two-byte letter", "Đorđe", 5, [](UITextField& f) { f.Backspace(); }, "Đorđ", 4},
        {"backspace in the middle", "Đorđe", 1, [](UITextField& f) { f.Backspace(); }, "orđe", 0},
        {"backspace at the start does nothing", "Ana", 0, [](UITextField& f) { f.Backspace(); }, "Ana", 0},
        {"delete takes the letter after the caret", "Жена", 1, [](UITextField& f) { f.DeleteForward(); }, "Жна", 1},
        {"delete at the end does nothing", "Ana", 3, [](UITextField& f) { f.DeleteForward(); }, "Ana", 3},
        {"a four-byte emoji is one character", "a😀b", 2, [](UITextField& f) { f.Backspace(); }, "ab", 1},
        {"insert at the caret", "Mrk", 2, [](UITextField& f) { f.Insert("ć"); }, "Mrćk", 3},
        {"the caret is clamped", "Ana", 9, [](UITextField& f) { f.SetCaret(-4); }, "Ana", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        form.field->SetText(c.start);
        // Must follow SetText, which leaves the caret at the end of the new text.
        form.field->SetCaret(c.caret);
        // The edit is called directly on the field, so it needs neither focus nor a frame.
        c.edit(*form.field);
        EXPECT_EQ(form.field->Text(), c.text);
        EXPECT_EQ(form.field->Caret(), c.caretAfter);
    }
}

TEST(UITextField, TypingAndPastingKeepToOneLineOfAtMostMaxLengthCharacters) {
    struct Case {
        const char* name;
        const char* start;
        std::string typed;
        const char* text;
        bool changed;
    };
    // A literal is split where the next letter is also a hex digit, since "\x28b" would be read as
    // one longer escape. In the broken case C3 has no continuation byte and is dropped while the
    // "(" after it stays; F0 9F is cut short by "c" and dropped too.
    const Case cases[] = {
        {"Cyrillic fills the same room as Latin", "ЖЖЖЖЖЖ", "abc", "ЖЖЖЖЖЖab", true},
        {"nothing goes into a full field", "12345678", "x", "12345678", false},
        {"a pasted line loses its breaks, tabs and other controls", "", "Jo\r\n\thn\x7f\x1b", "John", true},
        {"broken UTF-8 is dropped, the rest kept", "", "a\xC3\x28" "b\xF0\x9F" "c", "a(bc", true},
        {"overlong and surrogate forms are not letters", "", "\xC0\xAF" "\xED\xA0\x80" "ok", "ok", true},
        {"only controls change nothing", "Ana", "\n\t", "Ana", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        form.field->SetText(c.start);
        // Typed text reaches the field only while it has the keyboard. The caret is still at the
        // end from SetText, so "abc" goes after the six letters and loses only its "c".
        form.field->Focus();
        form.Type(c.typed);
        EXPECT_EQ(form.field->Text(), c.text);
        // One entry even when only part of the text fitted, none when nothing went in; SetText
        // before it adds no entry either.
        EXPECT_EQ(form.changes.size(), c.changed ? 1u : 0u);
    }
    Form form;
    form.field->SetText("a\nvery long name indeed");  // set by code: cleaned and cut, no onChanged
    // The line break goes first and the cut comes after it: "avery long..." keeps its first 8
    // characters, the space included.
    EXPECT_EQ(form.field->Text(), "avery lo");
    EXPECT_EQ(form.field->Caret(), 8);
    EXPECT_TRUE(form.changes.empty());
}

TEST(UITextField, AClickGivesItTheKeyboardAndTheEditKeysWork) {
    Form form;
    form.Type("ignored");  // typing goes nowhere until the field has the keyboard
    EXPECT_EQ(form.field->Text(), "");
    form.Tap({640, 420});
    ASSERT_TRUE(form.field->IsFocused());
    form.Type("Mila");
    form.Edit(EditKey::Home);
    form.Type("Ž");
    form.Edit(EditKey::End);
    form.Edit(EditKey::Backspace);
    form.Key(NavigationKey::Left);  // the arrows move the caret, not the button focus
    form.Key(NavigationKey::Left);
    form.Edit(EditKey::Delete);
    // Backspace at the end left "ŽMil" with the caret at 4; two Lefts put it at 2, where Delete
    // takes the "i".
    EXPECT_EQ(form.field->Text(), "ŽMl");
    EXPECT_EQ(form.field->Caret(), 2);
    EXPECT_EQ(form.engine.ui.Focused(), nullptr);
    // A window that reports an arrow both ways moves the caret once.
    form.engine.input.PressEditKey(EditKey::Left);
    form.engine.input.PressNavigation(NavigationKey::Left);
    form.Frames(1);
    EXPECT_EQ(form.field->Caret(), 1);
    // Caret moves log nothing; only the four edits that altered the text do.
    EXPECT_EQ(form.changes, (std::vector<std::string>{"Mila", "ŽMila", "ŽMil", "ŽMl"}));
    // Keys pressed between two frames each count, in order: two Backspaces delete two letters.
    form.engine.input.PressEditKey(EditKey::End);
    form.engine.input.PressEditKey(EditKey::Backspace);
    form.engine.input.PressEditKey(EditKey::Backspace);
    form.Frames(1);
    // End moves the caret from 1 to 3 before the Backspaces take "l" and then "M"; in another
    // order the result would differ.
    EXPECT_EQ(form.field->Text(), "Ž");
    form.Type("Ml");

    form.Key(NavigationKey::Submit);
    // Enter goes to the field while it has the keyboard, so neither dialog button is clicked.
    EXPECT_EQ(form.submits, (std::vector<std::string>{"ŽMl"}));
    EXPECT_TRUE(form.clicks.empty());
}

TEST(UITextField, TheKeyboardLeavesTheFieldOnAClickElsewhereEscapeDownOrHiding) {
    Form form;
    form.Tap({640, 420});
    // Also outside the dialog, whose panel spans x 340 to 940 and y 160 to 560.
    form.Tap({1000, 100});  // empty space
    EXPECT_FALSE(form.field->IsFocused());

    form.Tap({640, 420});
    form.engine.input.PressBack();
    form.Frames(1);
    EXPECT_FALSE(form.field->IsFocused());

    form.Tap({640, 420});
    form.Key(NavigationKey::Down);  // down to the buttons under the field
    EXPECT_FALSE(form.field->IsFocused());
    // From x 640 the focus lands on the button at 600, not the one at 800.
    EXPECT_EQ(form.engine.ui.Focused()->gameObject().Name(), "NameOk");
    form.Key(NavigationKey::Up);  // and back up into it
    EXPECT_TRUE(form.field->IsFocused());
    // Focused() reports buttons only, so it is null while the field holds the keyboard.
    EXPECT_EQ(form.engine.ui.Focused(), nullptr);

    form.field->gameObject().SetActive(false);
    // No frame runs in between: hiding the field ends its focus at once.
    EXPECT_FALSE(form.field->IsFocused());
    form.field->gameObject().SetActive(true);
    form.field->interactable = false;
    form.Tap({640, 420});
    EXPECT_FALSE(form.field->IsFocused());
}

}  // namespace
}  // namespace vortex
