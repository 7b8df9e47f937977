// Controls: buttons, pop-ups, tab views and their delegate, text fields with formatters.
#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/Unicode.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/NumberFormatter.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace platform::cocoa;

namespace {

// These tests drive controls as a user would, by clicking, choosing and typing, and check what the
// actions and delegates hear. Setting a value from code and making the same change as a user are
// different paths, and several checks exist to keep them apart. A text field passes each edit to
// its formatter before accepting it, and again checks the final text when editing ends. Refusals
// beep into platform::Record, which is why the fixture resets shared state around each test.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }
};

// The digits-only formatter the palette's fields use: the characters an edit inserts must be digits and the whole
// text, read as a number (empty reads as 0), must lie within the minimum and maximum.
class DigitsFormatter : public NumberFormatter {
public:
    // The inserted characters are those between the old and the new caret. Typing 5 after "7"
    // moves it from 1 to 2, so index 1 is examined. A deletion does not move the caret forward, so
    // the loop is skipped and the range check alone decides.
    bool isPartialStringValid(const std::string& proposed, TextRange proposedSelection, const std::string&,
        TextRange originalSelection, std::string* error) const override
    {
        // Selections count UTF-16 units, so the text is converted before being indexed; offsets
        // into UTF-8 bytes would drift after an accent.
        std::u16string text = platform::Unicode::toUtf16(proposed);
        for (std::size_t i = originalSelection.location; i < proposedSelection.location && i < text.size(); ++i) {
            // The first test must come first: isdigit is defined for values of unsigned char and
            // EOF, and a UTF-16 unit may be larger.
            if (text[i] > 0x7f || !std::isdigit(static_cast<int>(text[i]))) {
                *error = "Input is not an integer";
                platform::Record::beep();
                return false;
            }
        }
        double value = numberFromString(proposed).value_or(0);
        // A limit that is not set does not restrict. Empty text counts as 0, so a minimum of 1
        // refuses to let a field become empty.
        if ((minimum() && value < *minimum()) || (maximum() && value > *maximum())) {
            *error = "Input is out of range";
            platform::Record::beep();
            return false;
        }
        return true;
    }
};

TEST_F(ControlsTest, ButtonsByType)
{
    int clicks = 0;
    Button push("go", "Go");
    push.setAction([&](Control&) { ++clicks; });
    EXPECT_TRUE(push.performClick());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(push.describe(), "button \"Go\"");

    Button box("shift", "Shift", ButtonType::CheckBox);
    // The action runs after the state has changed: the first click finds the box on and adds 10,
    // the second finds it off and adds 100. With the push button's 1 that makes 111.
    box.setAction([&](Control& sender) { clicks += static_cast<Button&>(sender).isOn() ? 10 : 100; });
    box.performClick();
    EXPECT_TRUE(box.isOn());
    box.performClick();
    EXPECT_FALSE(box.isOn());
    EXPECT_EQ(clicks, 111);
    EXPECT_EQ(box.describe(), "checkbox \"Shift\" off");

    Button dot("topLeftButton", "", ButtonType::Toggle);
    dot.setImage(Image("ReferenceDotEmpty"));
    dot.setEnabled(false);
    // A disabled button reports false, so a caller can tell that the click did nothing.
    EXPECT_FALSE(dot.performClick());
    EXPECT_EQ(dot.describe(), "toggle \"\" off image \"ReferenceDotEmpty\" disabled");

    Button minimise("minimizePaletteButton");
    minimise.setImage(Image::named(ImageName::RemoveTemplate));
    EXPECT_EQ(minimise.imageName(), "NSRemoveTemplate");
    ASSERT_TRUE(Image::named(ImageName::AddTemplate));
    EXPECT_TRUE(Image::named(ImageName::AddTemplate)->isTemplate());
}

TEST_F(ControlsTest, PopUpChoices)
{
    PopUpButton popup("nudgePopUp");
    int chosen = -1;
    popup.setAction([&](Control& sender) { chosen = static_cast<PopUpButton&>(sender).indexOfSelectedItem(); });
    popup.addItem("Nudge");
    popup.addItem("72 pt", 1);
    popup.addSeparator();
    popup.addItem("1 cm", 13);
    // The first item added becomes the selection without any call to select it.
    EXPECT_EQ(popup.indexOfSelectedItem(), 0);
    EXPECT_TRUE(popup.choose(3));
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(popup.titleOfSelectedItem(), "1 cm");
    EXPECT_EQ(popup.selectedTag(), 13);
    // A separator takes up a row but cannot be chosen, which is why "1 cm" sits at row 3. Row 9 is
    // past the end.
    EXPECT_FALSE(popup.choose(2));
    EXPECT_FALSE(popup.choose(9));
    // Selecting from code does not send the action, so chosen keeps the 3 from the user's choice.
    popup.selectItem(1);
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(popup.describe(), "popup \"72 pt\" (row 1 of 4)");
    EXPECT_EQ(popup.indexOfItemWithTag(13), 3);
}

TEST_F(ControlsTest, TabViewTellsTheDelegateOnlyOfChanges)
{
    auto window = Window::create("Tallisk", makeRect(0, 0, 300, 500));
    auto tabs = std::make_shared<TabView>("tabControl");
    window->contentView()->addSubview(tabs);
    const char* labels[] = {"Text", "Picture", "Item", "Document", "Preferences"};
    for (int i = 0; i < 5; ++i) {
        auto content = std::make_shared<View>();
        content->addSubview(std::make_shared<TextField>(std::string("field") + std::to_string(i)));
        tabs->addItem(std::make_shared<TabViewItem>(std::to_string(i), labels[i], content));
    }
    std::vector<int> told;
    bool allow = true;
    // The first callback may veto a change and the second hears of it afterwards. They are set
    // once the tabs are in place, so the first tab's selection is not in told.
    tabs->setDelegate(TabViewDelegate{
        [&](TabView&, TabViewItem&) { return allow; },
        [&](TabView& view, TabViewItem& item) { told.push_back(view.indexOfItem(item)); },
    });
    EXPECT_EQ(tabs->indexOfSelectedItem(), 0);
    EXPECT_TRUE(tabs->selectItem(2));
    // Choosing the present tab again returns false and tells the delegate nothing, as does an
    // index past the end.
    EXPECT_FALSE(tabs->selectItem(2));
    EXPECT_FALSE(tabs->selectItem(7));
    allow = false;
    EXPECT_FALSE(tabs->selectItem(3));
    allow = true;
    // The identifier is text and here equals the index, so this selects the tab that was refused
    // just before.
    EXPECT_TRUE(tabs->selectItemWithIdentifier("3"));
    EXPECT_EQ(told, (std::vector<int>{2, 3}));

    window->makeKeyAndOrderFront();
    // The search also reaches fields in tabs that are not showing; visibility has to be asked
    // separately.
    ASSERT_NE(window->find<TextField>("field1"), nullptr);
    EXPECT_FALSE(window->find<TextField>("field1")->isEffectivelyVisible());
    EXPECT_TRUE(window->find<TextField>("field3")->isEffectivelyVisible());
    EXPECT_EQ(tabs->describe(), "tabs \"Document\" (item 3 of 5)");
}

TEST_F(ControlsTest, EditingTellsTheDelegateAndSendsTheAction)
{
    auto window = Window::create("W", makeRect(0, 0, 100, 100));
    auto field = std::make_shared<TextField>("xField", "1 pt");
    window->contentView()->addSubview(field);
    std::vector<std::string> heard;
    field->setDelegate(TextFieldDelegate{
        [&](TextField& f) { heard.push_back("begin " + f.stringValue()); },
        [&](TextField& f) { heard.push_back("change " + f.stringValue()); },
        [&](TextField& f) { heard.push_back("end " + f.stringValue()); },
    });
    field->setAction([&](Control&) { heard.push_back("action"); });
    ASSERT_TRUE(field->beginEditing());
    EXPECT_EQ(window->firstResponder(), field.get());
    // Editing starts with the whole text selected, so "2" replaces "1 pt" instead of being added
    // to it.
    EXPECT_TRUE(field->insertText("2"));
    EXPECT_TRUE(field->insertText("p"));
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_TRUE(field->endEditing(EditingEnd::Return));
    // The end message comes before the action, so the delegate hears of the final text first.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin 1 pt", "change 2", "change 2p", "change 2", "end 2", "action"}));
    EXPECT_EQ(field->stringValue(), "2");
    EXPECT_EQ(window->firstResponder(), nullptr);

    heard.clear();
    field->beginEditing();
    field->endEditing(EditingEnd::Tab);
    // No begin is heard, because it waits for the first change. Leaving by Tab with nothing
    // changed sends no action either.
    EXPECT_EQ(heard, (std::vector<std::string>{"end 2"}));
}

TEST_F(ControlsTest, AFormatterWithMinimumOneRefusesDeletingTheLastDigit)
{
    auto formatter = std::make_shared<DigitsFormatter>();
    formatter->setMinimum(1);
    formatter->setMaximum(999);
    TextField rows("tableRowsField", "7");
    rows.setFormatter(formatter);
    ASSERT_TRUE(rows.beginEditing());
    // Puts the caret after the 7. Deleting then proposes empty text, which reads as 0 and falls
    // below the minimum.
    rows.setSelection(TextRange{1, 0});
    EXPECT_FALSE(rows.deleteBackward());
    EXPECT_EQ(rows.stringValue(), "7");
    EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), 1u);
    EXPECT_FALSE(rows.insertText("x"));
    // The refused edits left the caret where it was, so 5 lands after 7. Adding "00" next would
    // make 7500, over 999.
    EXPECT_TRUE(rows.insertText("5"));
    EXPECT_EQ(rows.stringValue(), "75");
    EXPECT_FALSE(rows.insertText("00"));
    EXPECT_EQ(rows.stringValue(), "75");
    EXPECT_TRUE(rows.endEditing());
    EXPECT_EQ(rows.integerValue(), 75);
}

TEST_F(ControlsTest, NumberFormatterReadsAndRefuses)
{
    NumberFormatter formatter;
    EXPECT_EQ(formatter.numberFromString("12"), 12.0);
    EXPECT_EQ(formatter.numberFromString("-3.5"), -3.5);
    EXPECT_FALSE(formatter.numberFromString(""));
    // The whole text must be a number; a good beginning is not enough.
    EXPECT_FALSE(formatter.numberFromString("12abc"));
    EXPECT_EQ(formatter.stringFromNumber(1234), "1234");
    // No decimals are shown until a maximum number of them is set, so 2.4 becomes "2", and with
    // two allowed 2.456 is rounded to "2.46".
    EXPECT_EQ(formatter.stringFromNumber(2.4), "2");
    formatter.setMaximumFractionDigits(2);
    EXPECT_EQ(formatter.stringFromNumber(2.456), "2.46");
    formatter.setMinimum(0);
    formatter.setMaximum(999);
    std::string error;
    // The limits are applied by valueForString, which also fills in the error text; 999 itself is
    // still allowed.
    EXPECT_FALSE(formatter.valueForString("1000", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(formatter.valueForString("999", &error), 999.0);
    // The locale decides the decimal mark, a comma in German.
    formatter.setLocale("de_DE");
    EXPECT_EQ(formatter.numberFromString("2,5"), 2.5);
}

TEST_F(ControlsTest, AFinalRefusalBeepsAndKeepsEditing)
{
    auto formatter = std::make_shared<NumberFormatter>();
    formatter->setMaximum(10);
    TextField field("insets", "5");
    field.setFormatter(formatter);
    field.beginEditing();
    // This formatter has no check of its own for partial text, so 50 is accepted while typing
    // although it exceeds 10. The refusal comes when editing ends.
    field.insertText("50");
    EXPECT_FALSE(field.endEditing());
    EXPECT_TRUE(field.isEditing());
    EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), 1u);
    // Aborting skips the check and brings back the text from before the edit, a way out when the
    // typed value cannot be accepted.
    field.abortEditing();
    EXPECT_EQ(field.stringValue(), "5");
}

TEST_F(ControlsTest, EditingAnotherFieldEndsThePresentEdit)
{
    auto window = Window::create("W", makeRect(0, 0, 100, 100));
    auto x = std::make_shared<TextField>("xField", "1");
    auto y = std::make_shared<TextField>("yField", "2");
    window->contentView()->addSubview(x);
    window->contentView()->addSubview(y);
    int ended = 0;
    // Callbacks that are not wanted may be left null.
    x->setDelegate(TextFieldDelegate{nullptr, nullptr, [&](TextField&) { ++ended; }});
    x->beginEditing();
    x->insertText("9");
    // Both fields share a window, which has one first responder. Starting on y therefore ends the
    // edit in x first, and x keeps the typed 9.
    y->beginEditing();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(x->isEditing());
    EXPECT_EQ(x->stringValue(), "9");
    EXPECT_EQ(window->firstResponder(), y.get());
}

}  // namespace
