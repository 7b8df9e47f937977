// Windows drawn into pictures: the frame and title bar with the buttons the window has, each control at its frame
// and only the shown ones, states a person reads from pixels, pictures from files (damaged ones included), sheets,
// and the PNG file.
#include "TestSupport.h"

#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/AlertWindow.h"
#include "platform/cocoa/Button.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/Slider.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"
#include "platform/cocoa/WindowDrawing.h"
#include "platform/cocoa/WindowGeometry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace platform::cocoa;

namespace {

// Each test puts controls into a small window, has WindowDrawing paint it into a Picture in
// memory, and judges the result by comparing pixels or counting colours in a rect. The fixture
// draws the window once while it is empty, and that picture is the background later drawings are
// compared with. WindowGeometry turns a view's frame, counted from the bottom left, into the
// picture's rect, counted from the top left. WindowDrawing::parts lists what was laid out where
// pixels alone would not tell, such as the texts and their boxes.
const std::string kMalformed = std::string(TALLISK_PLATFORM_TEST_DATA) + "/../malformed/";
const std::string kPictures = std::string(TALLISK_PLATFORM_TEST_DATA) + "/../../../examples/pictures/";

// The three helpers read a pixel as 0xRRGGBB in its low 24 bits and ignore the top byte. They
// return int so that sums such as green(p) + 80 and comparisons between channels are signed and
// cannot wrap.
int red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xff); }
int green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xff); }
int blue(std::uint32_t p) { return static_cast<int>(p & 0xff); }

// Whether two pictures of one size agree on every pixel of a rect.
bool sameIn(const Picture& a, const Picture& b, Rect r)
{
    // The edges are cut to whole pixels and the far ones are left out, so a rect at x 20 of width
    // 80 covers columns 20 to 99. An empty rect compares as equal, so a check for sameness needs a
    // rect with some area to mean anything.
    for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
        for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
            if (a.at(x, y) != b.at(x, y))
                return false;
        }
    }
    return true;
}

std::set<std::uint32_t> coloursIn(const Picture& p, Rect r)
{
    // The set keeps one entry for each distinct value, so its size tells flat areas from written
    // or pictured ones: a plain fill gives one colour, while smoothed letters give many shades.
    std::set<std::uint32_t> colours;
    for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y)
        for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x)
            colours.insert(p.at(x, y));
    return colours;
}

class WindowDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Reset();
        window = Window::create("Drawn", makeRect(100, 100, 240, 160), WindowStyle::Titled | WindowStyle::Closable);
        window->makeKeyAndOrderFront();
        // Drawn once the window is in front and before a test adds views, so a later difference
        // from it comes from what the test changed.
        blank = WindowDrawing::draw(*window);
    }
    void TearDown() override
    {
        window.reset();
        platform::Reset();
    }
    // Builds a view, sets its frame in content coordinates and hands ownership to the content
    // view. The pointer returned is not an owner: it holds only while the view stays in the tree,
    // so it must not be used after the window is released.
    template <class T, class... Args>
    T* add(Rect frame, Args&&... args)
    {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        view->setFrame(frame);
        window->contentView()->addSubview(view);
        return view.get();
    }
    // The view's rect in the picture.
    static Rect at(const View& view) { return WindowGeometry::rectInWindow(view); }

    std::shared_ptr<Window> window;
    Picture blank;
};

TEST_F(WindowDrawingTest, TheFrameAndTitleBarShowTheButtonsTheWindowHas)
{
    EXPECT_EQ(blank.width, 240);
    EXPECT_EQ(blank.height, 160);
    // Slots at 8, 28, 48 across the 22-point title bar: a close box, no minimise or zoom button.
    auto close = blank.at(14, 11), minimise = blank.at(34, 11), zoom = blank.at(54, 11);
    // Colours are compared by the distance between channels, not by exact values, so a small
    // change of shade does not break the test while a grey pixel, with its channels equal, still
    // fails it.
    EXPECT_GT(red(close), green(close) + 80);
    // The pixel at (90, 11) stands for bare title bar. A slot without a button must match it
    // exactly, so the title must stay short enough not to reach that column.
    EXPECT_EQ(minimise, blank.at(90, 11));
    EXPECT_EQ(zoom, blank.at(90, 11));
    EXPECT_NE(blank.at(120, 11), blank.at(120, 100)) << "the title bar stands out from the content";
    EXPECT_GT(coloursIn(blank, makeRect(60, 0, 120, 22)).size(), 8u) << "the title is written";

    window->setStyleMask(WindowStyle::Standard);
    // The standard style has a zoom button, so this shows that hiding a button leaves its slot as
    // empty as not having it, while the minimise button beside it is painted yellow.
    window->setButtonHidden(WindowButton::Zoom, true);
    Picture standard = WindowDrawing::draw(*window);
    auto yellow = standard.at(34, 11);
    EXPECT_GT(red(yellow), blue(yellow) + 80);
    EXPECT_GT(green(yellow), blue(yellow) + 60);
    EXPECT_EQ(standard.at(54, 11), standard.at(90, 11));

    auto panel = Window::create("", makeRect(0, 0, 100, 50), WindowStyle::Titled | WindowStyle::UtilityWindow);
    // A utility window has a lower title bar, 16 points instead of 22, so a frame 50 high leaves
    // 34 for the content.
    EXPECT_EQ(WindowGeometry::titleBarHeight(*panel), 16);
    EXPECT_EQ(WindowGeometry::contentSize(*panel).height, 34);
}

TEST_F(WindowDrawingTest, ViewsAreDrawnAtTheirFramesAndHiddenOnesNotAtAll)
{
    // Frames count from the content's bottom left: 138 points high under the 22-point title bar.
    auto* button = add<Button>(makeRect(20, 20, 80, 24), "ok", "OK");
    // The frame is flipped to count from the top: 160 - 20 - 24 puts the button's top edge at 116,
    // so it covers rows 116 to 139.
    EXPECT_EQ(at(*button), makeRect(20, 22 + 138 - 20 - 24, 80, 24));
    Picture drawn = WindowDrawing::draw(*window);
    EXPECT_FALSE(sameIn(drawn, blank, at(*button)));
    // This area starts at column 110, past the button's right edge at 100, so a change here would
    // mean the button was painted outside its frame.
    Rect outside = makeRect(110, 30, 120, 120);
    EXPECT_TRUE(sameIn(drawn, blank, outside));

    button->setHidden(true);
    EXPECT_TRUE(sameIn(WindowDrawing::draw(*window), blank, makeRect(0, 0, 240, 160)));

    // A hidden parent hides its children too.
    button->setHidden(false);
    auto group = std::make_shared<View>("group");
    // The group covers the whole content, 240 by 138, so the button keeps its place on the window
    // when it moves into the group.
    group->setFrame(makeRect(0, 0, 240, 138));
    window->contentView()->addSubview(group);
    // The button is known here only by a plain pointer, so shared_from_this gives the group a
    // share in the existing ownership. A new shared_ptr made from the pointer would delete the
    // button a second time.
    group->addSubview(button->shared_from_this());
    group->setHidden(true);
    EXPECT_TRUE(sameIn(WindowDrawing::draw(*window), blank, makeRect(0, 0, 240, 160)));
}

TEST_F(WindowDrawingTest, StatesShowInThePixels)
{
    auto* box = add<Button>(makeRect(10, 100, 120, 18), "check", "Check me", ButtonType::CheckBox);
    auto* field = add<TextField>(makeRect(10, 70, 120, 20), "field", "", true);
    auto* slider = add<Slider>(makeRect(10, 40, 200, 20), "slider");
    slider->setRange(0, 100);
    Rect mark = at(*box);
    // The box's rect starts at (10, 42), so this is the point (16, 51). The sample below is taken
    // 3 pixels left of it and above it, at (13, 48), where the fill shows beside the mark.
    int mx = static_cast<int>(mark.minX()) + 6, my = static_cast<int>(mark.minY()) + 9;
    struct Case {
        ControlState state;
        bool accent;
    } cases[] = {{ControlState::Off, false}, {ControlState::On, true}, {ControlState::Mixed, true}};
    // The pictures are kept because the accent colour alone cannot tell On from Mixed. The two are
    // compared whole after the loop, and the first serves as the picture of the empty field.
    Picture pictures[3];
    for (int i = 0; i < 3; ++i) {
        box->setState(cases[i].state);
        pictures[i] = WindowDrawing::draw(*window);
        auto p = pictures[i].at(mx - 3, my - 3);
        EXPECT_EQ(blue(p) > red(p) + 80, cases[i].accent) << i;
    }
    EXPECT_FALSE(sameIn(pictures[1], pictures[2], mark)) << "a tick is not a dash";

    // An empty field is white; the text typed darkens it.
    Rect fieldRect = at(*field);
    EXPECT_LE(coloursIn(pictures[0], fieldRect).size(), 3u);
    field->setStringValue("12 pt");
    EXPECT_GT(coloursIn(WindowDrawing::draw(*window), fieldRect).size(), 5u);

    // The knob moves with the value.
    Rect track = at(*slider);
    slider->setDoubleValue(0);
    Picture left = WindowDrawing::draw(*window);
    slider->setDoubleValue(100);
    Picture right = WindowDrawing::draw(*window);
    // The track spans columns 10 to 209, so the ends compared are 10 to 29 and 190 to 209. Both
    // must differ: the knob has to leave one end as well as appear at the other.
    Rect leftEnd = makeRect(track.minX(), track.minY(), 20, track.size.height);
    Rect rightEnd = makeRect(track.maxX() - 20, track.minY(), 20, track.size.height);
    EXPECT_FALSE(sameIn(left, right, leftEnd));
    EXPECT_FALSE(sameIn(left, right, rightEnd));
}

TEST_F(WindowDrawingTest, OnlyTheSelectedTabsViewsAreDrawn)
{
    auto* tabs = add<TabView>(makeRect(0, 0, 240, 138), "tabs");
    // The two pages get no frames of their own, and their buttons lie at places that do not
    // overlap, so each button's rect can be checked without the other's pixels in it.
    auto first = std::make_shared<View>(), second = std::make_shared<View>();
    auto a = std::make_shared<Button>("a", "A"), b = std::make_shared<Button>("b", "B");
    a->setFrame(makeRect(10, 10, 60, 24));
    b->setFrame(makeRect(120, 60, 60, 24));
    first->addSubview(a);
    second->addSubview(b);
    tabs->addItem(std::make_shared<TabViewItem>("one", "One", first));
    tabs->addItem(std::make_shared<TabViewItem>("two", "Two", second));
    // Items fill the tab view's content, whatever their frames say.
    Rect content = WindowGeometry::tabContentRect(*tabs);
    EXPECT_EQ(at(*first).size, content.size);

    Picture one = WindowDrawing::draw(*window);
    tabs->selectItem(1);
    Picture two = WindowDrawing::draw(*window);
    // The second tab with its button hidden serves as the background for both buttons' places. The
    // empty window would not do, since the tab view paints there itself. The button is shown again
    // before the parts are listed below.
    Picture emptyTab = [&] {
        b->setHidden(true);
        Picture p = WindowDrawing::draw(*window);
        b->setHidden(false);
        return p;
    }();
    // With the first tab selected, the place of the second tab's button must look as if that
    // button were hidden. The next three lines check the other pairings, including that the first
    // button is gone once the second tab is selected.
    EXPECT_TRUE(sameIn(one, emptyTab, at(*b)));
    EXPECT_FALSE(sameIn(two, emptyTab, at(*b)));
    EXPECT_TRUE(sameIn(two, emptyTab, at(*a)));
    EXPECT_FALSE(sameIn(one, two, at(*a)));

    std::vector<DrawnPart> parts = WindowDrawing::parts(*window);
    ASSERT_GE(parts.size(), 3u);
    // The window comes first among the parts, so the first view added is at index 1. Its texts are
    // the tab labels in item order, which makes texts[1] the label of the selected second tab.
    EXPECT_EQ(parts[1].view, tabs);
    ASSERT_EQ(parts[1].texts.size(), 2u);
    // The selected tab's segment is the accent colour.
    Rect selected = parts[1].texts[1].box;
    auto p = two.at(static_cast<int>(selected.minX()) + 1, static_cast<int>(selected.minY()) + 4);
    EXPECT_GT(blue(p), red(p) + 80);
}

TEST_F(WindowDrawingTest, TextsAreMeasuredAndKeptInTheirBoxes)
{
    auto* label = add<TextField>(makeRect(10, 100, 100, 16), "label", "Characters", false);
    auto* popUp = add<PopUpButton>(makeRect(10, 60, 120, 22), "popUp");
    popUp->addItem("Sentence case");
    std::vector<DrawnPart> parts = WindowDrawing::parts(*window);
    // One part for the window and one for each of the two controls, in the order they were added.
    // The plain content view that holds them gives no part.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].texts[0].text, "Drawn");
    ASSERT_EQ(parts[1].texts.size(), 1u);
    // The size is what the whole text needs and the box is the room it is given, so the two can
    // differ, as the long label below shows.
    EXPECT_EQ(parts[1].texts[0].size, WindowDrawing::measureText("Characters"));
    EXPECT_TRUE(WindowGeometry::contains(parts[1].rect, parts[1].texts[0].box));
    EXPECT_EQ(parts[2].texts[0].text, "Sentence case");
    EXPECT_GT(WindowDrawing::measureText("Sentence case").width, WindowDrawing::measureText("Sentence").width);

    // A text too long for its label is cut at the label's edge, not drawn over its neighbours.
    label->setStringValue("A text far too long for the hundred points of this label");
    Picture drawn = WindowDrawing::draw(*window);
    // The strip runs from the label's right edge at 110 to column 238, in rows 44 to 59. The
    // pop-up button starts at row 78, so it does not disturb the comparison with the empty window.
    Rect right = makeRect(at(*label).maxX(), at(*label).minY(), 240 - at(*label).maxX() - 1, 16);
    EXPECT_TRUE(sameIn(drawn, blank, right));
    parts = WindowDrawing::parts(*window);
    // Cutting happens when painting: the part still reports the full width of the text, and being
    // wider than its box is the sign that the text did not fit.
    EXPECT_GT(parts[1].texts[0].size.width, parts[1].texts[0].box.size.width);
}

TEST_F(WindowDrawingTest, PicturesAreDrawnAndDamagedOnesShowAsBroken)
{
    auto* view = add<ImageView>(makeRect(20, 20, 96, 96), "preview");
    Rect r = at(*view);
    struct Case {
        std::string file;
        bool good;
    } cases[] = {
        {kPictures + "cover.jpg", true},
        {kPictures + "chart.png", true},
        {kMalformed + "picture-jpeg-cut-in-frame-header.jpg", false},
        {kMalformed + "picture-png-cut-in-header-chunk.png", false},
        {kMalformed + "picture-tiff-cut-in-directory.tif", false},
        {kMalformed + "picture-tiff-entry-count-too-large.tif", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        view->setImage(Image::fromFile(c.file));
        // Loading gives an image even for a damaged file. The damage shows only when the picture
        // is drawn, so this check holds for the good and the bad files alike.
        ASSERT_TRUE(view->image().has_value());
        Picture drawn = WindowDrawing::draw(*window);
        std::set<std::uint32_t> colours = coloursIn(drawn, r);
        // A picture fills the view with its many colours; a damaged one gets the red cross of a broken picture.
        bool crossed = false;
        for (auto p : colours)
            crossed |= red(p) > 150 && green(p) < 90 && blue(p) < 90;
        EXPECT_EQ(crossed, !c.good);
        if (c.good) {
            EXPECT_GT(colours.size(), 50u);
        }
    }
    // A bundle image on a button, and a system template.
    auto* dot = add<Button>(makeRect(150, 100, 24, 24), "dot", "", ButtonType::Toggle);
    dot->setImage(Image::fromFile(std::string(TALLISK_PLATFORM_TEST_DATA) + "/../../../modern/Resources/ReferenceDot.png"));
    auto* minus = add<Button>(makeRect(180, 100, 24, 24), "minus", "");
    // The first button already has its picture in both drawings, so the two differ only by the
    // template image set on the second button in between.
    Picture without = WindowDrawing::draw(*window);
    minus->setImage(Image::named(ImageName::RemoveTemplate));
    Picture with = WindowDrawing::draw(*window);
    EXPECT_FALSE(sameIn(without, with, at(*minus)));
    dot->setImage(std::nullopt);
    // Taking the image away has to change the pixels, which proves that the file's picture was
    // being drawn on the button.
    EXPECT_FALSE(sameIn(with, WindowDrawing::draw(*window), at(*dot)));
}

TEST_F(WindowDrawingTest, TheSameWindowGivesTheSamePixels)
{
    add<Button>(makeRect(20, 20, 80, 24), "ok", "OK");
    add<TextField>(makeRect(20, 60, 120, 16), "label", "Harbour Walks", false);
    Picture first = WindowDrawing::draw(*window);
    Picture second = WindowDrawing::draw(*window);
    // Every pixel is compared, not just a rect, so anything that varies between two drawings, such
    // as a time or uninitialised memory, would fail here.
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(WindowDrawingTest, ASheetIsDrawnOverItsWindow)
{
    // The height is 80 points of content plus 22 for the title bar. The sheet is 160 wide in a
    // window of 240, which leaves (240 - 160) / 2 = 40 points on each side.
    auto sheet = Window::create("Sheet", makeRect(0, 0, 160, 80 + 22), WindowStyle::Titled);
    auto button = std::make_shared<Button>("close", "Close");
    button->setFrame(makeRect(70, 10, 80, 24));
    sheet->contentView()->addSubview(button);
    ASSERT_TRUE(window->beginSheet(sheet));
    Picture drawn = WindowDrawing::draw(*window);
    // Centred across, hanging from the title bar: its button lies at (40 + 70, 22 + 80 - 10 - 24).
    EXPECT_FALSE(sameIn(drawn, blank, makeRect(110, 68, 80, 24)));
    // The sheet hangs below the title bar and must leave its 22 rows untouched.
    EXPECT_TRUE(sameIn(drawn, blank, makeRect(0, 0, 240, 22)));
    window->endSheet(*sheet);
    EXPECT_TRUE(sameIn(WindowDrawing::draw(*window), blank, makeRect(0, 0, 240, 160)));
}

TEST_F(WindowDrawingTest, AnAlertIsDrawnAsItWasShown)
{
    // The reset in the set-up forgets alerts shown earlier, so the window found after running this
    // one can only be its own.
    EXPECT_EQ(AlertWindow::lastShown(), nullptr);
    Alert alert;
    alert.setStyle(AlertStyle::Critical);
    alert.setMessageText("QuarkXPress 2015/2016 required.");
    alert.setInformativeText("You selected: QuarkXPress 14, which this XTension cannot be installed into.");
    alert.addButton("Cancel");
    alert.addButton("Continue Anyway");
    // The call comes back without anyone pressing a button, and the alert's window can still be
    // fetched and drawn afterwards.
    alert.runModal();
    auto shown = AlertWindow::lastShown();
    ASSERT_NE(shown, nullptr);
    std::vector<DrawnPart> parts = WindowDrawing::parts(*shown);
    std::vector<std::string> texts;
    for (const DrawnPart& part : parts) {
        for (const DrawnText& text : part.texts) {
            texts.push_back(text.text);
            // The texts must fit their boxes in both directions, so a message that is cut off or
            // runs out of its room fails, naming the text.
            EXPECT_LE(text.size.width, text.box.size.width) << text.text;
            EXPECT_LE(text.size.height, text.box.size.height) << text.text;
        }
    }
    // The order is the message, the informative text, then the buttons as they were added. The
    // window itself adds no title to the list.
    EXPECT_EQ(texts, (std::vector<std::string>{"QuarkXPress 2015/2016 required.",
                          "You selected: QuarkXPress 14, which this XTension cannot be installed into.", "Cancel",
                          "Continue Anyway"}));
    // The default button, the first, is at the right, in the accent colour.
    Button* cancel = shown->find<Button>("alertButton0");
    Button* other = shown->find<Button>("alertButton1");
    ASSERT_TRUE(cancel && other);
    EXPECT_GT(cancel->frame().minX(), other->frame().maxX());
    Picture picture = WindowDrawing::draw(*shown);
    Rect r = at(*cancel);
    auto p = picture.at(static_cast<int>(r.minX()) + 4, static_cast<int>(r.minY()) + 4);
    EXPECT_GT(blue(p), red(p) + 80);
}

TEST_F(WindowDrawingTest, APngFileIsWrittenOrTheReasonGiven)
{
    platform::testing::TempFolder folder;
    std::string error;
    ASSERT_TRUE(WindowDrawing::writePng(*window, folder / "w.png", &error)) << error;
    std::ifstream in(folder / "w.png", std::ios::binary);
    // A PNG file starts with a fixed signature of 8 bytes. The stream is opened as binary so that
    // the line endings among them are compared as written.
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");

    // A folder that does not exist is not created: the call returns false and the error names the
    // path.
    EXPECT_FALSE(WindowDrawing::writePng(*window, folder / "missing/w.png", &error));
    EXPECT_NE(error.find("missing/w.png"), std::string::npos) << error;

    // Done last because it leaves the window without an area. Drawing it still works and gives a
    // picture 0 wide, but writing is refused with a reason of its own.
    window->setFrame(makeRect(0, 0, 0, 0));
    EXPECT_EQ(WindowDrawing::draw(*window).width, 0);
    EXPECT_FALSE(WindowDrawing::writePng(*window, folder / "empty.png", &error));
    EXPECT_EQ(error, "the window has no size to draw");
}

}  // namespace
