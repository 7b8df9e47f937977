// Windows: visibility, key and main, the close box, centring, sheets, the view tree as text.
#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/cocoa/Application.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/Screen.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"
#include "platform/cocoa/WindowText.h"

#include <gtest/gtest.h>

using namespace platform::cocoa;

namespace {

// Windows are driven through the calls a program makes on them, and the tests read back the state
// that results, from the window itself, from the shared Application or from the Record. The
// Application keeps track of the windows and of which is key and main, so each test starts and
// ends with a reset and makes its own windows. The view tree is checked through WindowText, which
// describes a window as lines of text, and through the link each view has to its window.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Reset(); }
    void TearDown() override { platform::Reset(); }
};

TEST_F(WindowTest, KeyAndMainFollowTheWindows)
{
    auto document = Window::create("Layout 1", makeRect(0, 0, 800, 600));
    auto palette = Window::create("Tallisk", makeRect(0, 0, 300, 500));
    // A window that cannot become main can still take the keyboard, so bringing it forward moves
    // key to it and leaves main with the document.
    palette->setCanBecomeMain(false);
    document->makeKeyAndOrderFront();
    EXPECT_TRUE(document->isKeyWindow());
    EXPECT_TRUE(document->isMainWindow());
    palette->makeKeyAndOrderFront();
    EXPECT_TRUE(palette->isKeyWindow());
    EXPECT_TRUE(document->isMainWindow());
    palette->orderOut();
    EXPECT_FALSE(palette->isVisible());
    // When the key window is ordered out, key goes back to the window still showing, without a
    // further call.
    EXPECT_TRUE(document->isKeyWindow());
    // Ordering out only hides a window: it is still found by its title and still counted.
    EXPECT_EQ(Application::shared().windowWithTitle("Tallisk"), palette);
    EXPECT_EQ(Application::shared().windowWithNumber(document->windowNumber()), document);
    EXPECT_EQ(Application::shared().windows().size(), 2u);
    // The application does not keep windows alive. Releasing the last owner takes the window off
    // its list, so the count falls from 2 to 1.
    palette.reset();
    EXPECT_EQ(Application::shared().windows().size(), 1u);
}

TEST_F(WindowTest, TheCloseBoxAsksAndTellsTheDelegate)
{
    auto window = Window::create("Installer", makeRect(0, 0, 400, 300));
    std::vector<std::string> heard;
    bool allow = false;
    // The first function decides whether the window may close and the second is told that it will.
    // The answer is read from a variable so that the same window can refuse first and then agree.
    window->setDelegate(WindowDelegate{
        [&](Window&) {
            heard.push_back("should");
            return allow;
        },
        [&](Window&) { heard.push_back("will"); },
    });
    window->makeKeyAndOrderFront();
    EXPECT_FALSE(window->performClose());
    EXPECT_TRUE(window->isVisible());
    allow = true;
    EXPECT_TRUE(window->performClose());
    EXPECT_FALSE(window->isVisible());
    // The refused attempt leaves a single \"should\", and \"will\" follows only the attempt that
    // was allowed.
    EXPECT_EQ(heard, (std::vector<std::string>{"should", "should", "will"}));

    auto noBox = Window::create("Panel", makeRect(0, 0, 10, 10), WindowStyle::Titled);
    EXPECT_FALSE(noBox->performClose());
    // A window without a close box refuses with a beep. The count of 1 also shows that the
    // delegate's refusal above made no sound.
    EXPECT_EQ(platform::Record::count(platform::RecordEntry::Kind::Beep), 1u);
}

TEST_F(WindowTest, CentringAndMoving)
{
    auto window = Window::create("Tallisk", makeRect(0, 250, 300, 500));
    window->center();
    EXPECT_EQ(window->frame(), makeRect(570, 250, 300, 500));
    // Only the origin changes and the size stays. It also puts both coordinates far from the
    // centre, so the next centring has to work out each of them.
    window->setFrameOrigin(Point{1, 1});
    EXPECT_EQ(window->frame(), makeRect(1, 1, 300, 500));
    Screen::setMainFrame(makeRect(0, 0, 1000, 800), 0);
    window->center();
    // Across, (1000 - 300) / 2 = 350. Upwards, 200 of the 300 spare points lie below the window,
    // so it stands above the exact middle. The new screen size is used at once.
    EXPECT_EQ(window->frame(), makeRect(350, 200, 300, 500));
}

TEST_F(WindowTest, SheetsAttachAndEnd)
{
    auto palette = Window::create("Tallisk", makeRect(0, 0, 300, 500));
    auto about = Window::create("About", makeRect(0, 0, 200, 100));
    // Starts at a value the sheet does not return, so the 7 found later can only come from the
    // callback.
    int code = -1;
    EXPECT_TRUE(palette->beginSheet(about, [&](int returnCode) { code = returnCode; }));
    // A window takes one sheet at a time: a second attempt returns false and leaves the attached
    // sheet as it was.
    EXPECT_FALSE(palette->beginSheet(about));
    EXPECT_EQ(palette->attachedSheet(), about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->sheetParent(), palette.get());
    // Ending the sheet calls the callback before returning, which is why the code can be read on
    // the next line. It also hides the sheet and detaches it from its parent.
    palette->endSheet(*about, 7);
    EXPECT_EQ(code, 7);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(palette->attachedSheet(), nullptr);
}

TEST_F(WindowTest, PrintsVisibleOutletsInTreeOrder)
{
    auto window = Window::create("Tallisk", makeRect(570, 250, 300, 500), WindowStyle::Titled | WindowStyle::Closable);
    window->setButtonHidden(WindowButton::Miniaturize, true);
    window->setButtonHidden(WindowButton::Zoom, true);
    auto minimise = std::make_shared<Button>("minimizePaletteButton");
    minimise->setImage(Image::named(ImageName::RemoveTemplate));
    window->contentView()->addSubview(minimise);
    auto tabs = std::make_shared<TabView>("tabControl");
    window->contentView()->addSubview(tabs);

    // This page belongs to the tab that is not selected in the end, so its field must be missing
    // from the text although it is not hidden itself.
    auto text = std::make_shared<View>();
    text->addSubview(std::make_shared<TextField>("wordsField", "12"));
    tabs->addItem(std::make_shared<TabViewItem>("0", "Text", text));

    auto item = std::make_shared<View>();
    auto noItem = std::make_shared<TextField>("noItemTextField", "No item selected", false);
    noItem->setHidden(true);
    item->addSubview(noItem);
    auto panel = std::make_shared<View>("itemPanelBackgroundView");
    panel->addSubview(std::make_shared<TextField>("xField", "1 in"));
    // A view without a name gets no line of its own, but the checkbox inside it is still listed.
    auto unnamed = std::make_shared<View>();
    unnamed->addSubview(std::make_shared<Button>("setNudgeInQuarkButton", "Use step for arrow keys", ButtonType::CheckBox));
    panel->addSubview(unnamed);
    item->addSubview(panel);
    // Only the container is hidden here. The field in it is left shown, to prove that a hidden
    // parent takes its children out of the text.
    auto table = std::make_shared<View>("itemTableControlsBackgroundView");
    table->setHidden(true);
    table->addSubview(std::make_shared<TextField>("tableRowsField", "3"));
    item->addSubview(table);
    auto popup = std::make_shared<PopUpButton>("findWhatPopUp");
    popup->addItem("Text Boxes");
    popup->addItem("Pictures");
    item->addSubview(popup);
    tabs->addItem(std::make_shared<TabViewItem>("2", "Item", item));
    tabs->selectItem(1);

    auto icon = std::make_shared<ImageView>("applicationIcon");
    window->contentView()->addSubview(icon);
    auto path = std::make_shared<PathControl>("applicationPathControl");
    // Given as a file URL. It is printed and split into components as a plain path, with the
    // spaces kept.
    path->setPath("file:///Applications/QuarkXPress 2016/QuarkXPress 2016.app");
    window->contentView()->addSubview(path);
    window->makeKeyAndOrderFront();

    // The number 1 counts on this being the first window made since the reset. Views are indented
    // alike however deep they lie, and tab items and rows count from 0, so the second of two tabs
    // reads \"item 1 of 2\".
    EXPECT_EQ(WindowText::describe(*window),
        "window 1 \"Tallisk\" frame (570, 250, 300, 500) visible key main minimise-button-hidden zoom-button-hidden\n"
        "  minimizePaletteButton: button \"\" image \"NSRemoveTemplate\"\n"
        "  tabControl: tabs \"Item\" (item 1 of 2)\n"
        "  itemPanelBackgroundView: view\n"
        "  xField: field \"1 in\"\n"
        "  setNudgeInQuarkButton: checkbox \"Use step for arrow keys\" off\n"
        "  findWhatPopUp: popup \"Text Boxes\" (row 0 of 2)\n"
        "  applicationIcon: image none\n"
        "  applicationPathControl: path \"/Applications/QuarkXPress 2016/QuarkXPress 2016.app\"\n");
    EXPECT_EQ(path->components(),
        (std::vector<std::string>{"/", "Applications", "QuarkXPress 2016", "QuarkXPress 2016.app"}));
}

TEST_F(WindowTest, ViewsLeaveTheirWindowWhenRemoved)
{
    auto window = Window::create("W", makeRect(0, 0, 10, 10));
    auto field = std::make_shared<TextField>("f");
    window->contentView()->addSubview(field);
    EXPECT_EQ(field->window(), window.get());
    window->makeKeyAndOrderFront();
    // The window has to be on screen before this check, so that the later refusal of input comes
    // from leaving the window.
    EXPECT_TRUE(field->acceptsUserInput());
    field->removeFromSuperview();
    EXPECT_EQ(field->window(), nullptr);
    EXPECT_EQ(window->findView("f"), nullptr);
    EXPECT_FALSE(field->acceptsUserInput());
    window->contentView()->addSubview(field);
    // The test still owns the field when its window goes away. The field's link must be cleared
    // then, or it would point at a destroyed window.
    window.reset();
    EXPECT_EQ(field->window(), nullptr);
}

}  // namespace
