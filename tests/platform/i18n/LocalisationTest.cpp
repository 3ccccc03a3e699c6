// The localisation service on a small set of texts written by each test: translation with its
// fallbacks, parameters from providers, retranslating every shown text at once (texts switched on
// later included), and the loader's refusal of bad files, which leaves the service as it was.
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/UIText.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vortex {
namespace {

namespace fs = std::filesystem;

// The order matters twice: the loader requires English as the first language, and the terms are
// reported in the order listed here.
const std::string kTermList = R"({
  "languages": ["English", "German"],
  "terms": [
    {"term": "greet", "note": "a greeting"},
    {"term": "won1", "note": "the victory headline"},
    {"term": "bought", "note": "a shop line"}
  ]
})";
// Both languages use {amount} in "bought", because the loader refuses a translation whose
// parameters differ from the English ones.
const std::string kEnglish = R"({"greet": "Hello", "won1": "You won!", "bought": "+{amount} bombs, now "})";
const std::string kGerman = R"({"greet": "Hallo", "won1": "Gewonnen!", "bought": "+{amount} Bomben, jetzt "})";

// A folder of translation files under /tmp, removed with the fixture.
class TextFolder {
public:
    // The folder starts with a complete, valid set of files, so a test can load at once or first
    // replace the one file it is about.
    TextFolder() {
        char pattern[] = "/tmp/vortex-i18n-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
        Write("terms.json", kTermList);
        Write("English.json", kEnglish);
        Write("German.json", kGerman);
    }
    ~TextFolder() {
        std::error_code ignored;
        // The form with an error code does not throw, which matters in a destructor.
        fs::remove_all(path_, ignored);
    }
    // The object owns its folder on disk; a copy would remove the same folder a second time,
    // perhaps while the first was still in use.
    TextFolder(const TextFolder&) = delete;
    TextFolder& operator=(const TextFolder&) = delete;

    // An existing file is replaced as a whole. The method is const because it changes the disk and
    // not the object, which lets the spoil functions below take a const folder.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ + "/" + name, std::ios::binary) << text;
    }
    void Remove(const std::string& name) const { fs::remove(path_ + "/" + name); }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

using Values = std::map<std::string, std::string, std::less<>>;

// Answers from a map that a test may change after registering the provider, and counts how often
// it is asked. A name it does not know gives nullopt, which lets the service go on to the next
// provider.
class MapProvider : public ParameterProvider {
public:
    explicit MapProvider(Values known) : values(std::move(known)) {}
    std::optional<std::string> GetParameterValue(std::string_view name) const override {
        ++asked;
        // The map compares with std::less<>, so the string_view is looked up directly without
        // building a string.
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    Values values;
    // Mutable because the counting happens inside a const lookup.
    mutable int asked = 0;
};

class LocalisationTest : public ::testing::Test {
protected:
    Localisation& service() { return t.engine.localisation; }
    void Load() {
        std::string error;
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // Load() still run.
        ASSERT_TRUE(service().LoadFrom(folder.Path(), &error)) << error;
    }
    /// A shown text of the term on a new object; inactive objects have their text only when shown.
    UIText& Shown(const std::string& name, const std::string& term, bool active = true) {
        GameObject& object = t.scene().CreateObject(name);
        // The object is switched off before it gets its components, so a text made with active set
        // to false is not translated while it is being built. UIText comes before LocalizedText,
        // so the text to write to is already there.
        object.SetActive(active);
        UIText& text = object.AddComponent<UIText>("");
        object.AddComponent<LocalizedText>(term);
        return text;
    }

    test::TestScene t;
    TextFolder folder;
};

TEST_F(LocalisationTest, LoadingTakesTheLanguagesInOrderAndTheTermList) {
    Load();
    EXPECT_TRUE(service().Loaded());
    EXPECT_EQ(service().AvailableLanguages(), (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(service().Terms(), (std::vector<std::string>{"greet", "won1", "bought"}));
    EXPECT_TRUE(service().HasTerm("won1"));
    EXPECT_FALSE(service().HasTerm("Won1")) << "terms are case-sensitive";
    // No language was chosen, so the first one in the list is current after loading.
    EXPECT_EQ(service().CurrentLanguage(), "English");
    EXPECT_EQ(service().Translate("won1"), "You won!");
}

TEST_F(LocalisationTest, ATermFallsBackToEnglishThenToItselfWithOneLogLinePerMissingTerm) {
    // Before any texts are loaded the terms show as they are; the failed load already said why.
    EXPECT_EQ(service().Translate("greet"), "greet");
    EXPECT_EQ(t.engine.log.Count(), 0u);

    Load();
    ASSERT_TRUE(service().SetCurrentLanguage("German"));
    EXPECT_EQ(service().Translate("greet"), "Hallo");

    // A language known to the service without texts of its own shows English.
    service().SetAvailableLanguages({"English", "German", "Klingon"});
    ASSERT_TRUE(service().SetCurrentLanguage("Klingon"));
    // Lines logged up to here are dropped, so the counts below belong to the missing translations
    // alone.
    t.engine.log.Clear();
    EXPECT_EQ(service().Translate("greet"), "Hello");
    EXPECT_EQ(service().Translate("greet"), "Hello");
    // Two translations of the same term gave one line, so a text that is refreshed often does not
    // flood the log.
    EXPECT_EQ(t.engine.log.Count(), 1u);
    EXPECT_TRUE(t.engine.log.Contains("\"greet\"")) << t.engine.log.Lines().back();

    EXPECT_EQ(service().Translate("nowhere"), "nowhere");
    EXPECT_EQ(service().Translate("nowhere"), "nowhere");
    // "nowhere" has no English text either, so it shows itself and adds a second line; asking
    // again adds none.
    EXPECT_EQ(t.engine.log.Count(), 2u);
    EXPECT_EQ(service().Translate(""), "");
    EXPECT_EQ(t.engine.log.Count(), 2u);
}

TEST_F(LocalisationTest, AnUnknownLanguageKeepsTheCurrentOne) {
    Load();
    ASSERT_TRUE(service().SetCurrentLanguage("German"));
    // Language names are compared with their case, so "german" is unknown although "German" is
    // loaded.
    EXPECT_FALSE(service().SetCurrentLanguage("german"));
    EXPECT_EQ(service().CurrentLanguage(), "German");
    EXPECT_EQ(service().Translate("greet"), "Hallo");
}

TEST_F(LocalisationTest, ParametersComeFromTheFirstProviderThatKnowsThem) {
    MapProvider first(Values{{"a", "1"}});
    // Both providers know "a" with different values, which makes the order of asking visible; "b"
    // and "loop" are known to the second one alone.
    MapProvider second(Values{{"a", "2"}, {"b", "3"}, {"loop", "{a}"}});
    service().AddParameterProvider(first);
    service().AddParameterProvider(second);
    service().AddParameterProvider(first);  // already there: still asked first, once

    struct Case {
        const char* text;
        const char* shown;
    };
    // In the first case "a" is taken from the first provider and "b" from the second, after the
    // first has passed on it. In "{{a}}" the inner pair is the parameter and the outer braces
    // stay, giving "{1}". A name starting with a space, an empty name and a brace that is never
    // closed are left as written.
    const Case cases[] = {
        {"{a} and {b}", "1 and 3"},
        {"{unknown} stays", "{unknown} stays"},
        {"{loop}", "{a}"},  // a value is put in as it is, not searched again
        {"{{a}}", "{1}"},
        {"{ a} {} {a", "{ a} {} {a"},
        {"no braces", "no braces"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(service().ApplyParameters(c.text), c.shown) << c.text;
    // The cases above have already raised the count, so it starts again here. No provider knows
    // the name, so the search passes through the whole list, and a double entry would make the
    // count 2.
    first.asked = 0;
    service().ApplyParameters("{unknown}");
    EXPECT_EQ(first.asked, 1) << "a provider added twice is asked once";

    service().RemoveParameterProvider(first);
    EXPECT_FALSE(service().HasParameterProvider(first)) << "added twice, removed once: gone";
    EXPECT_TRUE(service().HasParameterProvider(second));
    // With the first provider gone, the value 2 that it had been hiding comes through.
    EXPECT_EQ(service().ApplyParameters("{a}"), "2");

    Load();
    // The remaining provider does not know "amount" yet, so the placeholder stays visible.
    EXPECT_EQ(service().Translate("bought"), "+{amount} bombs, now ");
    second.values["amount"] = "4";
    // Values are asked for at each translation, so the new entry counts without registering the
    // provider again.
    EXPECT_EQ(service().Translate("bought"), "+4 bombs, now ");
}

TEST_F(LocalisationTest, ChangingTheLanguageRetranslatesEveryShownTextAtOnceAndHiddenOnesWhenShown) {
    Load();
    UIText& title = Shown("Title", "won1");
    UIText& greeting = Shown("Greeting", "greet");
    // This one starts hidden, while "Gone" below is translated first and hidden later; the two
    // ways of missing a language change are both covered.
    UIText& later = Shown("Later", "greet", false);
    UIText& gone = Shown("Gone", "won1");
    EXPECT_EQ(title.Text(), "You won!");
    EXPECT_EQ(later.Text(), "") << "an inactive text is written when it is shown";

    gone.gameObject().SetActive(false);
    ASSERT_TRUE(service().SetCurrentLanguage("German"));
    EXPECT_EQ(title.Text(), "Gewonnen!");
    EXPECT_EQ(greeting.Text(), "Hallo");
    EXPECT_EQ(gone.Text(), "You won!") << "a hidden text is not written while hidden";

    // Showing the object is what brings its text up to date: one goes from no text to German, the
    // other from its old English text to German.
    later.gameObject().SetActive(true);
    gone.gameObject().SetActive(true);
    EXPECT_EQ(later.Text(), "Hallo");
    EXPECT_EQ(gone.Text(), "Gewonnen!");

    // A new term shows at once; a destroyed text is out of the list before the next change.
    greeting.gameObject().GetComponent<LocalizedText>()->SetTerm("won1");
    EXPECT_EQ(greeting.Text(), "Gewonnen!");
    t.scene().Destroy(title.gameObject());
    // A frame runs so that the destruction is complete before the language changes. The reference
    // to title must not be used after this.
    t.Frames(1);
    ASSERT_TRUE(service().SetCurrentLanguage("English"));
    EXPECT_EQ(greeting.Text(), "You won!");
    EXPECT_EQ(later.Text(), "Hello");
}

// A term with a mouse variant shows it while a mouse points, in every language, and every shown
// text changes words when the pointer does; terms without one read the same either way.
TEST_F(LocalisationTest, TheMouseVariantOfATermShowsWhileAMousePoints) {
    // All three files are replaced together before loading, since each language must have exactly
    // the terms on the list. The mouse words are an ordinary term, named like the touch term with
    // "Click" added.
    folder.Write("terms.json", R"({"languages": ["English", "German"], "terms": [
        {"term": "swap", "note": "a touch line"}, {"term": "swapClick", "note": "its mouse words"},
        {"term": "greet", "note": "a greeting"}]})");
    folder.Write("English.json", R"({"swap": "Tap to swap", "swapClick": "Click to swap", "greet": "Hello"})");
    folder.Write("German.json", R"({"swap": "Tippe zum Tauschen", "swapClick": "Klicke zum Tauschen", "greet": "Hallo"})");
    Load();
    UIText& line = Shown("Line", "swap");
    UIText& greeting = Shown("Greeting", "greet");
    EXPECT_EQ(service().CurrentPointer(), Localisation::Pointer::Touch);
    EXPECT_EQ(line.Text(), "Tap to swap");

    service().SetPointer(Localisation::Pointer::Mouse);
    // The component still holds the term "swap"; the service picks the text of "swapClick" for it
    // while the pointer is a mouse.
    EXPECT_EQ(line.Text(), "Click to swap");
    EXPECT_EQ(greeting.Text(), "Hello");
    ASSERT_TRUE(service().SetCurrentLanguage("German"));
    // The pointer outlives the language change, so the German text is the mouse variant straight
    // away.
    EXPECT_EQ(line.Text(), "Klicke zum Tauschen");
    // A variant can also be asked for by its own name.
    EXPECT_EQ(service().Translate("swapClick"), "Klicke zum Tauschen");

    service().SetPointer(Localisation::Pointer::Touch);
    EXPECT_EQ(line.Text(), "Tippe zum Tauschen");
    EXPECT_EQ(greeting.Text(), "Hallo");
}

TEST_F(LocalisationTest, AParameterProviderChangeShowsAfterLocalizeAll) {
    Load();
    MapProvider shop(Values{{"amount", "2"}});
    service().AddParameterProvider(shop);
    UIText& line = Shown("ShopLine", "bought");
    EXPECT_EQ(line.Text(), "+2 bombs, now ");
    shop.values["amount"] = "5";
    // Changing the map tells the service nothing, so texts already shown have to be refreshed by
    // this call.
    service().LocalizeAll();
    EXPECT_EQ(line.Text(), "+5 bombs, now ");
    // The provider ends with this test body, before the service in the fixture does, so it is
    // taken off the list first.
    service().RemoveParameterProvider(shop);
}

TEST_F(LocalisationTest, ASuccessfulLoadRetranslatesShownTextsAndKeepsAKnownCurrentLanguage) {
    UIText& title = Shown("Title", "won1");
    // Nothing is loaded yet, so the text shows its term until the load below rewrites it.
    EXPECT_EQ(title.Text(), "won1");
    // The languages are named by hand so that German can be chosen before any file is read.
    service().SetAvailableLanguages({"English", "German"});
    ASSERT_TRUE(service().SetCurrentLanguage("German"));
    Load();
    EXPECT_EQ(service().CurrentLanguage(), "German");
    EXPECT_EQ(title.Text(), "Gewonnen!");

    // Reloading data without the current language falls back to the first one.
    folder.Write("terms.json", R"({"languages": ["English"], "terms": [{"term": "won1", "note": "n"}]})");
    // German.json is still in the folder with terms that the new list lacks. The load succeeds all
    // the same, because files of languages not on the list are not checked.
    folder.Write("English.json", R"({"won1": "Victory!"})");
    Load();
    // German is no longer on offer, so the choice made above cannot be kept.
    EXPECT_EQ(service().CurrentLanguage(), "English");
    EXPECT_EQ(title.Text(), "Victory!");
}

TEST_F(LocalisationTest, ABadFileIsRefusedWithItsNameAndTermAndChangesNothing) {
    struct Case {
        const char* what;
        // Damages one file of a valid folder, so the refusal can be traced to that single change.
        std::function<void(const TextFolder&)> spoil;
        std::string file;
        // The text expected directly after the full path of the file, so the two are compared as
        // one string.
        const char* message;
    };
    const Case cases[] = {
        {"missing term", [](const TextFolder& f) { f.Write("German.json", R"({"greet": "Hallo", "bought": "+{amount} "})"); },
         "German.json", ": term \"won1\" is missing"},
        {"extra term",
         [](const TextFolder& f) {
             f.Write("German.json", R"({"greet": "Hallo", "won1": "Sieg", "bought": "+{amount} ", "won2": "x"})");
         },
         "German.json", ": term \"won2\" is not on the list in terms.json"},
        {"parameter mismatch",
         [](const TextFolder& f) { f.Write("German.json", R"({"greet": "Hallo", "won1": "Sieg", "bought": "+{menge} "})"); },
         "German.json", ": term \"bought\" has parameters {menge} but English has {amount}"},
        {"parameter left out",
         [](const TextFolder& f) { f.Write("German.json", R"({"greet": "Hallo", "won1": "Sieg", "bought": "Gekauft"})"); },
         "German.json", ": term \"bought\" has parameters none but English has {amount}"},
        {"brace typo",
         [](const TextFolder& f) { f.Write("German.json", R"({"greet": "Hallo", "won1": "Sieg", "bought": "+{amount "})"); },
         "German.json", ": term \"bought\" has a \"{\" that starts no {parameter}"},
        {"bad JSON", [](const TextFolder& f) { f.Write("German.json", "{\"greet\": \"Hallo\",\n \"won1\" \"Sieg\"}"); },
         "German.json", ": not valid JSON at line 2, column"},
        {"empty text",
         [](const TextFolder& f) { f.Write("German.json", R"({"greet": " ", "won1": "Sieg", "bought": "+{amount} "})"); },
         "German.json", ": term \"greet\" has an empty text"},
        {"not a text",
         [](const TextFolder& f) { f.Write("German.json", R"({"greet": 5, "won1": "Sieg", "bought": "+{amount} "})"); },
         "German.json", ": term \"greet\": expected a text, got a number"},
        {"term twice",
         [](const TextFolder& f) {
             // Many JSON readers silently keep one of two equal keys; here the repeated key must
             // be reported.
             f.Write("German.json", R"({"greet": "Hallo", "won1": "Sieg", "greet": "Hi", "bought": "+{amount} "})");
         },
         "German.json", ": \"greet\" is given twice"},
        {"bad UTF-8",
         [](const TextFolder& f) {
             // \xFC and \xDF are single Latin-1 bytes and do not form valid UTF-8. Counting from
             // the opening brace as column 1, the text's quote is at 11, "G" at 12 and "r" at 13,
             // so the first bad byte is at column 14. The space after \xDF ends the escape; a "d"
             // directly behind it would be read as another hex digit.
             f.Write("German.json", "{\"greet\": \"Gr\xFC\xDF dich\", \"won1\": \"Sieg\", \"bought\": \"+{amount} \"}");
         },
         "German.json", ": not valid UTF-8 at line 1, column 14"},
        {"language file missing", [](const TextFolder& f) { f.Remove("German.json"); }, "German.json", ": cannot be read"},
        {"English not first",
         [](const TextFolder& f) {
             f.Write("terms.json", R"({"languages": ["German", "English"], "terms": [{"term": "greet", "note": "n"}]})");
         },
         "terms.json", ": the first language must be \"English\", got \"German\""},
        {"term listed twice",
         [](const TextFolder& f) {
             // The notes differ, so it is the repeated name alone that makes the entry a
             // duplicate.
             f.Write("terms.json",
                     R"({"languages": ["English"], "terms": [{"term": "greet", "note": "n"}, {"term": "greet", "note": "m"}]})");
         },
         "terms.json", ": term \"greet\" is listed twice"},
        {"term without a note",
         [](const TextFolder& f) {
             f.Write("terms.json", R"({"languages": ["English"], "terms": [{"term": "greet", "note": ""}]})");
         },
         "terms.json", ": term \"greet\" has no note"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own scene and folder, so neither the damage nor the loaded texts carry
        // over to the next one.
        test::TestScene scene;
        TextFolder data;
        Localisation& service = scene.engine.localisation;
        std::string error;
        ASSERT_TRUE(service.LoadFrom(data.Path(), &error)) << error;
        // German is not the language a load starts with, so a service that was reset by the failed
        // load would be noticed below.
        ASSERT_TRUE(service.SetCurrentLanguage("German"));

        c.spoil(data);
        EXPECT_FALSE(service.LoadFrom(data.Path(), &error));
        // The path is part of the search, so an error that blames the wrong file fails here.
        EXPECT_NE(error.find(data.File(c.file) + c.message), std::string::npos) << error;
        EXPECT_EQ(service.CurrentLanguage(), "German");
        EXPECT_EQ(service.Translate("won1"), "Gewonnen!");
        // These counts are those of the first load. Some spoiled lists name one term or one
        // language, so taking over any part of them would change a number here.
        EXPECT_EQ(service.Terms().size(), 3u);
        EXPECT_EQ(service.AvailableLanguages().size(), 2u);
    }
}

TEST_F(LocalisationTest, EveryProblemOfALoadIsCountedAndAFailedLoadWithoutErrorStringIsLogged) {
    // One file now has three faults: an empty text and two missing terms. The loader has to go on
    // after the first and join them with "; " in one error string.
    folder.Write("German.json", R"({"greet": ""})");
    std::string error;
    EXPECT_FALSE(service().LoadFrom(folder.Path(), &error));
    EXPECT_NE(error.find("term \"greet\" has an empty text; "), std::string::npos) << error;
    EXPECT_NE(error.find("term \"won1\" is missing"), std::string::npos) << error;
    EXPECT_NE(error.find("term \"bought\" is missing"), std::string::npos) << error;
    // No load has succeeded in this test, so the service must not count as loaded.
    EXPECT_FALSE(service().Loaded());

    // Without a string to put the error in, the reason goes to the log, so the failure is not
    // silent.
    EXPECT_FALSE(service().LoadFrom(folder.Path() + "/nowhere"));
    EXPECT_TRUE(t.engine.log.Contains("nowhere/terms.json: cannot be read")) << t.engine.log.Lines().back();
}

}  // namespace
}  // namespace vortex
