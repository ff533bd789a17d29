// SPDX-License-Identifier: MIT
// DesktopCommandBindingsTest: a desktop family's command bindings with a
// scripted source: the user's shortcut first, the family's default where the
// desktop keeps nothing, nothing (said once) for an unbound action, the
// desktop's own invocation where it offers one, and its keys when that fails.
#include "Platform/services/DesktopCommandBindings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Modifier codes as KeyCombination takes them, used to spell the expected combinations below.
constexpr std::uint8_t kSuper = 0x37;
constexpr std::uint8_t kAlt = 0x3A;
constexpr std::uint8_t kCtrl = 0x3B;

// Answers from tables the test fills.
class ScriptedSource : public CommandBindingSource {
public:
    // Counts every call, so a test can tell whether perform asked for the binding at all; a code
    // missing from the table gives a default-constructed Binding.
    Binding lookUp(const DesktopCommand& command) override {
        ++lookUps;
        const auto found = bindings.find(command.code);
        return found != bindings.end() ? found->second : Binding();
    }
    // A code missing from the table is NotOffered and is not recorded in invoked; Failed also sets
    // the error text that the first notice must quote.
    Invocation invoke(const DesktopCommand& command, std::string& error) override {
        const auto found = invocations.find(command.code);
        if (found == invocations.end()) {
            return Invocation::NotOffered;
        }
        invoked.push_back(command.code);
        if (found->second == Invocation::Failed) {
            error = "the daemon said no";
        }
        return found->second;
    }
    std::string name() const override { return "scripted"; }

    // The tables the tests fill in, keyed by command code, plus what the tests read back: the
    // codes invoked in order, and the number of look-ups.
    std::map<std::uint16_t, Binding> bindings;
    std::map<std::uint16_t, Invocation> invocations;
    std::vector<std::uint16_t> invoked;
    int lookUps = 0;
};

// syntax says how the text is read: Qt spelling such as Meta+M or Gtk spelling such as <Alt>F4;
// where is the text the notices must name.
CommandBindingSource::Binding bound(const char* text, Accelerator::Syntax syntax) {
    CommandBindingSource::Binding binding;
    binding.kind = CommandBindingSource::Binding::Kind::Bound;
    binding.shortcut = text;
    binding.syntax = syntax;
    binding.where = "the test's table";
    return binding;
}

// An unbound binding carries no shortcut, only where it was read, which the notice must quote.
CommandBindingSource::Binding unbound() {
    CommandBindingSource::Binding binding;
    binding.kind = CommandBindingSource::Binding::Kind::Unbound;
    binding.where = "the test's table";
    return binding;
}

class DesktopCommandBindingsTest : public testing::Test {
protected:
    // The raw pointer is kept before ownership moves into the bindings, so the tests can fill the
    // tables after construction. If the us layout fails, the test fails and nullptr is passed on.
    std::unique_ptr<DesktopCommandBindings> make(DesktopFamily family) {
        auto source = std::make_unique<ScriptedSource>();
        fSource = source.get();
        auto layout = KeyboardLayout::fromNames("us");
        EXPECT_TRUE(layout.ok()) << layout.message();
        return std::make_unique<DesktopCommandBindings>(family, std::move(source),
                                                        layout.ok() ? std::move(*layout) : nullptr);
    }
    // Owned by the last object make returned and valid only while it lives; each call of make
    // replaces it.
    ScriptedSource* fSource = nullptr;
};

// With nothing kept, KDE's default is used; lookUps reaching 2 shows the source is asked again at
// every perform, so a rebinding takes effect at the next press.
TEST_F(DesktopCommandBindingsTest, TheUsersShortcutFirstThenTheFamilysDefault) {
    auto bindings = make(DesktopFamily::Kde);
    // Nothing kept: KDE's default, Meta+PgDown.
    auto outcome = bindings->perform(0x2000);
    EXPECT_TRUE(outcome.known);
    ASSERT_TRUE(outcome.keys);
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kSuper}, 0x79}));
    EXPECT_TRUE(outcome.notice.empty());
    // Rebound by the user: read afresh at the next press.
    fSource->bindings[0x2000] = bound("Meta+M", Accelerator::Syntax::Qt);
    outcome = bindings->perform(0x2000);
    ASSERT_TRUE(outcome.keys);
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kSuper}, 0x2E}));
    EXPECT_EQ(fSource->lookUps, 2);
}

// The notice names the code in hex, the action and where the binding was read, and later presses
// stay silent. The once-only rule is kept per action, since 0x2000 still gets its own line.
TEST_F(DesktopCommandBindingsTest, AnUnboundActionPostsNothingAndSaysSoOnce) {
    auto bindings = make(DesktopFamily::Gnome);
    fSource->bindings[0x2D00] = unbound();
    const auto first = bindings->perform(0x2D00);
    EXPECT_TRUE(first.known);
    EXPECT_FALSE(first.keys);
    EXPECT_NE(first.notice.find("0x2D00"), std::string::npos) << first.notice;
    EXPECT_NE(first.notice.find("Show desktop"), std::string::npos) << first.notice;
    EXPECT_NE(first.notice.find("the test's table"), std::string::npos) << first.notice;
    for (int i = 0; i < 3; ++i) {
        const auto again = bindings->perform(0x2D00);
        EXPECT_FALSE(again.keys);
        EXPECT_TRUE(again.notice.empty()) << again.notice;
    }
    // Another action has its own line.
    fSource->bindings[0x2000] = unbound();
    EXPECT_FALSE(bindings->perform(0x2000).notice.empty());
}

// XF86AudioPlay is a key the us layout cannot type, so no keys are posted and the notice names it;
// once the binding changes to <Alt>F4, keys come back with no notice.
TEST_F(DesktopCommandBindingsTest, ABindingTheKeyboardCannotTypePostsNothingAndSaysWhy) {
    auto bindings = make(DesktopFamily::Gnome);
    fSource->bindings[0x2200] = bound("<Super>XF86AudioPlay", Accelerator::Syntax::Gtk);
    const auto first = bindings->perform(0x2200);
    EXPECT_FALSE(first.keys);
    EXPECT_NE(first.notice.find("XF86AudioPlay"), std::string::npos) << first.notice;
    EXPECT_TRUE(bindings->perform(0x2200).notice.empty());
    // Fixed by the user: the keys again, and no line.
    fSource->bindings[0x2200] = bound("<Alt>F4", Accelerator::Syntax::Gtk);
    const auto fixed = bindings->perform(0x2200);
    ASSERT_TRUE(fixed.keys);
    EXPECT_EQ(*fixed.keys, (KeyCombination{{kAlt}, 0x76}));
    EXPECT_TRUE(fixed.notice.empty());
}

// GNOME has no default for 0x2A00, so nothing is posted; the notice names the family, and only
// once.
TEST_F(DesktopCommandBindingsTest, AFamilyWithoutADefaultPostsNothingAndSaysSoOnce) {
    auto bindings = make(DesktopFamily::Gnome);
    const auto first = bindings->perform(0x2A00); // invert colours: GNOME binds none
    EXPECT_TRUE(first.known);
    EXPECT_FALSE(first.keys);
    EXPECT_NE(first.notice.find("GNOME"), std::string::npos) << first.notice;
    EXPECT_TRUE(bindings->perform(0x2A00).notice.empty());
}

// lookUps staying at 0 shows the invocation is tried before any look-up, and a Done invocation
// ends the press without posting keys.
TEST_F(DesktopCommandBindingsTest, TheDesktopsOwnInvocationPostsNoKeys) {
    auto bindings = make(DesktopFamily::Kde);
    fSource->invocations[0x2D00] = CommandBindingSource::Invocation::Done;
    const auto outcome = bindings->perform(0x2D00);
    EXPECT_TRUE(outcome.known);
    EXPECT_FALSE(outcome.keys);
    EXPECT_TRUE(outcome.notice.empty());
    EXPECT_EQ(fSource->invoked, std::vector<std::uint16_t>{0x2D00});
    EXPECT_EQ(fSource->lookUps, 0);
}

// A failed invocation falls back to KDE's keys, Super with 0x02; the first notice quotes the
// source's error, and the second press posts the keys silently.
TEST_F(DesktopCommandBindingsTest, AFailedInvocationPostsTheKeysAndSaysSoOnce) {
    auto bindings = make(DesktopFamily::Kde);
    fSource->invocations[0x2D00] = CommandBindingSource::Invocation::Failed;
    const auto first = bindings->perform(0x2D00);
    ASSERT_TRUE(first.keys);
    EXPECT_EQ(*first.keys, (KeyCombination{{kSuper}, 0x02}));
    EXPECT_NE(first.notice.find("the daemon said no"), std::string::npos) << first.notice;
    const auto second = bindings->perform(0x2D00);
    ASSERT_TRUE(second.keys);
    EXPECT_TRUE(second.notice.empty()) << second.notice;
}

// No value marks a family with no default for that command; make runs for each case, so every case
// starts with an empty scripted source and only the family's defaults apply.
TEST_F(DesktopCommandBindingsTest, EachFamilyFollowsItsOwnDefaults) {
    const struct {
        DesktopFamily family;
        std::uint16_t command;
        std::optional<KeyCombination> keys;
    } cases[] = {
        {DesktopFamily::Gnome, 0x2000, KeyCombination{{kSuper}, 0x04}},
        {DesktopFamily::Kde, 0x2000, KeyCombination{{kSuper}, 0x79}},
        {DesktopFamily::Xfce, 0x2000, KeyCombination{{kAlt}, 0x65}},
        {DesktopFamily::Cinnamon, 0x2000, std::nullopt},
        {DesktopFamily::Mate, 0x2000, KeyCombination{{kAlt}, 0x65}},
        {DesktopFamily::Mate, 0x2B00, std::nullopt},
        {DesktopFamily::Xfce, 0x2D00, KeyCombination{{kCtrl, kAlt}, 0x02}},
        {DesktopFamily::Gnome, 0x2D00, std::nullopt},
        {DesktopFamily::Other, 0x2D00, KeyCombination{{kSuper}, 0x02}},
        {DesktopFamily::Gnome, 0x2900, KeyCombination{{0x38}, 0x80}},
        {DesktopFamily::Other, 0x2900, KeyCombination{{}, 0x80}},
        {DesktopFamily::Kde, 0x2E00, std::nullopt},
        {DesktopFamily::Other, 0x2E00, KeyCombination{{kSuper}, 0x09}},
        {DesktopFamily::Xfce, 0x1000, KeyCombination{{kCtrl}, 0x07}},
    };
    for (const auto& c : cases) {
        auto bindings = make(c.family);
        const auto outcome = bindings->perform(c.command);
        EXPECT_TRUE(outcome.known);
        EXPECT_EQ(outcome.keys, c.keys)
            << DesktopCommands::familyName(c.family) << " " << std::hex << c.command;
    }
}

// Codes outside the desktop commands are not known, post nothing, say nothing and never reach the
// source; 0x2001 is refused even though 0x2000 is a desktop command.
TEST_F(DesktopCommandBindingsTest, OtherCodesAreNotDesktopCommands) {
    auto bindings = make(DesktopFamily::Gnome);
    for (std::uint16_t code : {0x0000, 0x1A00, 0x2F00, 0x3000, 0x3800, 0x4000, 0x5000, 0x2001}) {
        const auto outcome = bindings->perform(code);
        EXPECT_FALSE(outcome.known) << std::hex << code;
        EXPECT_FALSE(outcome.keys);
        EXPECT_TRUE(outcome.notice.empty());
    }
    EXPECT_EQ(fSource->lookUps, 0);
}

} // namespace
