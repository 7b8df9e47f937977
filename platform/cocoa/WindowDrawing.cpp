// Windows drawn with cairo and pango.
#include "platform/cocoa/WindowDrawing.h"

#include "platform/AtomicFile.h"

#include "platform/cocoa/Button.h"
#include "platform/cocoa/ColorWell.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/ImageView.h"
#include "platform/cocoa/PathControl.h"
#include "platform/cocoa/PictureDecoding.h"
#include "platform/cocoa/PopUpButton.h"
#include "platform/cocoa/Slider.h"
#include "platform/cocoa/TabView.h"
#include "platform/cocoa/TextField.h"
#include "platform/cocoa/Window.h"
#include "platform/cocoa/WindowGeometry.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace platform::cocoa {

namespace {

// The family is handed to pango by name. TextEngine::set applies it to measured and drawn text
// alike, so changing it moves the tab widths, title boxes and wrapping decisions as well as the
// look.
constexpr const char* kFontFamily = "DejaVu Sans";
// Insets and paddings are horizontal. textsOf uses them to place the text boxes, and the draw
// functions then paint into those boxes, so a change here moves the reported places and the pixels
// together.
constexpr double kLabelInset = 2;
constexpr double kFieldInset = 4;
constexpr double kCheckBoxSize = 12;
// This width is used twice and has to agree: textsOf ends the title box at maxX - 18 - 2, which is
// exactly where drawPopUp starts the coloured arrow block.
constexpr double kPopUpArrowWidth = 18;
constexpr double kTabPadding = 6;
constexpr double kTabFontSize = 10;

// Components run from 0 to 1, as cairo takes them. Alpha defaults to opaque, so a colour can be
// written with three values, as drawColorWell does.
struct Colour {
    double r, g, b, a = 1;
};

// Splits a 0xRRGGBB number into its bytes and divides by 255: 0x2f7cf6 gives 47/255, 124/255 and
// 246/255, about 0.18, 0.49 and 0.96. Bits above the low 24 are masked away.
constexpr Colour rgb(unsigned value, double alpha = 1)
{
    return Colour{((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0, alpha};
}

constexpr Colour kWindowBackground = rgb(0xececec);
constexpr Colour kWindowBorder = rgb(0x9a9a9a);
constexpr Colour kTitleBarTop = rgb(0xebebeb);
constexpr Colour kTitleBarBottom = rgb(0xd5d5d5);
constexpr Colour kText = rgb(0x1d1d1d);
constexpr Colour kDisabledText = rgb(0x9c9c9c);
constexpr Colour kPlaceholderText = rgb(0xa8a8a8);
constexpr Colour kControlFill = rgb(0xffffff);
constexpr Colour kControlBorder = rgb(0xaeaeae);
constexpr Colour kPressedFill = rgb(0xcfcfcf);
constexpr Colour kAccent = rgb(0x2f7cf6);
constexpr Colour kAccentText = rgb(0xffffff);
// Translucent black darkens whatever is already painted rather than replacing it, so a box nested
// in another box comes out darker than its parent.
constexpr Colour kBoxFill = rgb(0x000000, 0.045);
constexpr Colour kBoxBorder = rgb(0x000000, 0.14);
constexpr Colour kGlyph = rgb(0x404040);

void setColour(cairo_t* cr, Colour c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Leaves a closed path on the context for the caller to fill or stroke. The four quarter arcs run
// clockwise from the top right corner, and cairo_arc joins each to the one before it with a
// straight edge.
void roundedRect(cairo_t* cr, Rect r, double radius)
{
    double x = r.minX(), y = r.minY(), w = r.size.width, h = r.size.height;
    // A radius over half of either side would make the arcs cross. A 30 by 6 box asked for radius
    // 5 gets 3 and becomes a pill.
    radius = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, cairo_arc would draw a line from any current point left on the
    // context to the start of the first corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A rounded box filled and outlined on whole pixels.
void bezel(cairo_t* cr, Rect r, double radius, Colour fill, Colour border)
{
    // A one pixel stroke lies half on either side of its path, so the path runs through pixel
    // centres. For a box from 0 to 20 it goes from 0.5 to 19.5, and the stroke covers 0 to 20
    // without a blurred edge.
    Rect inner = makeRect(r.minX() + 0.5, r.minY() + 0.5, std::max(0.0, r.size.width - 1), std::max(0.0, r.size.height - 1));
    roundedRect(cr, inner, radius);
    setColour(cr, fill);
    // The preserving fill keeps the path so that the border can stroke the same outline; the
    // border goes second so that the fill does not cover its inner half.
    cairo_fill_preserve(cr);
    setColour(cr, border);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Shrinks the box by dx and dy on both sides, stopping at zero size, though the origin still moves
// by the full amount: a box 8 wide inset by 6 starts 6 further right with width 0. Negative values
// enlarge it, which the focus ring in drawTextField uses.
Rect inset(Rect r, double dx, double dy)
{
    return makeRect(r.minX() + dx, r.minY() + dy, std::max(0.0, r.size.width - 2 * dx), std::max(0.0, r.size.height - 2 * dy));
}

// Text through one pango layout set up the same way every time: an absolute pixel size, no hinting, grey
// antialiasing, so that measures and pixels do not depend on the screen's resolution or the font configuration's
// hinting choices.
class TextEngine {
public:
    explicit TextEngine(cairo_t* cr)
        : layout_(pango_cairo_create_layout(cr))
    {
        // The options are only a carrier: the pango context takes its own copy, so they can be
        // destroyed before the layout is used.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        PangoContext* context = pango_layout_get_context(layout_);
        pango_cairo_context_set_font_options(context, options);
        pango_cairo_context_set_resolution(context, 72);
        cairo_font_options_destroy(options);
        // The layout caches what it worked out from its context, so it has to be told that the
        // context was changed behind its back; otherwise the new options might not take effect.
        pango_layout_context_changed(layout_);
    }
    // The engine owns the one reference that pango_cairo_create_layout returned. Copying is
    // deleted because two engines would release that same reference.
    ~TextEngine() { g_object_unref(layout_); }
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The logical size of the text, on one line or wrapped to a width (> 0).
    Size measure(const std::string& text, double size, bool bold, double wrapWidth = 0)
    {
        set(text, size, bold, wrapWidth);
        int width = 0, height = 0;
        // The result is in whole pixels. The text, font and wrap width stay loaded in the layout
        // after this call, and draw relies on that when it shows the layout without setting it
        // again.
        pango_layout_get_pixel_size(layout_, &width, &height);
        return Size{static_cast<double>(width), static_cast<double>(height)};
    }

    // Centre concerns the horizontal direction; draw centres vertically for both values whenever
    // the text fits the box.
    enum class Align { Left, Centre };

    // Draws the text in the box, centred upwards, clipped to the box.
    void draw(cairo_t* cr, const DrawnText& text, double size, bool bold, Colour colour, Align align, bool wrap)
    {
        // Measuring also loads the layout that is shown below. The size stored in the DrawnText is
        // not consulted, which is why icon code may pass an empty one.
        Size extent = measure(text.text, size, bold, wrap ? text.box.size.width : 0);
        // For wrapped text pango aligns the lines inside the wrap width, so x stays at the left of
        // the box. For a single line there is no such width, and the offset is computed by hand
        // below.
        if (wrap)
            pango_layout_set_alignment(layout_, align == Align::Centre ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
        double x = text.box.minX();
        if (align == Align::Centre && !wrap)
            x += std::floor((text.box.size.width - extent.width) / 2);
        // Text 16 high in a box of 22 starts 3 below the top. Text taller than the box is moved to
        // the top edge instead, so that its first line stays visible and the overflow is cut at
        // the bottom.
        double y = text.box.minY() + std::floor((text.box.size.height - extent.height) / 2);
        if (extent.height > text.box.size.height)
            y = text.box.minY();
        // The clip can only shrink, so it is undone by restoring the saved state; without the
        // pair, later drawing would be confined to this text's box.
        cairo_save(cr);
        cairo_rectangle(cr, text.box.minX(), text.box.minY(), text.box.size.width, text.box.size.height);
        cairo_clip(cr);
        setColour(cr, colour);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout_);
        cairo_restore(cr);
        // The layout is shared by later calls and set does not touch the alignment, so a centred
        // wrapped text would otherwise leak its alignment into the next one.
        pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
    }

private:
    // Sets the font, width, wrap mode and text afresh on each call, so that nothing but the
    // alignment carries over from the text handled before.
    void set(const std::string& text, double size, bool bold, double wrapWidth)
    {
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, kFontFamily);
        pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        // An absolute size is in device units times PANGO_SCALE rather than in points, so 10 means
        // 10 pixels whatever the resolution.
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout_, font);
        pango_font_description_free(font);
        // A width of -1 turns wrapping off; a wrap width of zero or less therefore means one line,
        // however long.
        pango_layout_set_width(layout_, wrapWidth > 0 ? static_cast<int>(wrapWidth * PANGO_SCALE) : -1);
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
        pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
    }

    PangoLayout* layout_;
};

// A surface to measure text on when nothing is drawn.
struct MeasuringContext {
    // The members are initialised in the order they are declared, and each needs the one before
    // it: the context is made on the surface and the text engine on the context. Reordering them
    // would use uninitialised pointers.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    TextEngine text{cr};
    ~MeasuringContext()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// A label has no wrapping flag here; its height decides. With a line height of 16, a frame 32 high
// wraps and one of 31 stays on one line. textsOf and drawTextField both ask this with the height
// of "X", so measured and drawn text break alike.
bool isWrappingLabel(const TextField& field, double lineHeight)
{
    return !field.isEditable() && field.frame().size.height >= 2 * lineHeight;
}

// The title-bar button slots: close, minimise, zoom.
struct TitleBarLayout {
    // The first slot's left edge is at first, and the following slots start step further right
    // each time; the diameter is that of the round button within a slot.
    double diameter;
    double first;
    double step;
};

TitleBarLayout titleBarLayout(const Window& window)
{
    bool utility = (window.styleMask() & WindowStyle::UtilityWindow) != 0;
    // The button centres come out at 14, 34 and 54 for an ordinary window, and at 11, 27 and 43
    // for a utility window.
    return utility ? TitleBarLayout{10, 6, 16} : TitleBarLayout{12, 8, 20};
}

bool hasTitleBarButton(const Window& window, WindowButton button)
{
    // Hiding wins over the style mask. A button that is absent for either reason leaves its slot
    // empty, as drawTitleBar places buttons by slot number and does not close the gap.
    if (window.isButtonHidden(button))
        return false;
    switch (button) {
    case WindowButton::Close:
        return window.hasCloseBox();
    case WindowButton::Miniaturize:
        return (window.styleMask() & WindowStyle::Miniaturizable) != 0;
    case WindowButton::Zoom:
        return (window.styleMask() & WindowStyle::Resizable) != 0;
    }
    return false;
}

// The segments of a tab view's row of tabs, centred across its top.
std::vector<Rect> tabSegments(const TabView& tabs, const Rect& rect, TextEngine& text)
{
    // One segment is made per item, in item order. Both textsOf and drawTabView call this with the
    // same rectangle and font size, so the labels fall on the tabs without the segments being
    // stored.
    std::vector<Rect> segments;
    double total = 0;
    std::vector<double> widths;
    for (const auto& item : tabs.items()) {
        // A label 40 wide gives a tab of 40 + 2 * 6 = 52.
        double width = std::ceil(text.measure(item->label(), kTabFontSize, false).width) + 2 * kTabPadding;
        widths.push_back(width);
        total += width;
    }
    // The widths are gathered first because the start depends on their total: tabs of 42 and 52 in
    // a view 200 wide start at 53. When the total exceeds the view, the start is negative relative
    // to it and the row sticks out on both sides.
    double x = rect.minX() + std::floor((rect.size.width - total) / 2);
    for (double width : widths) {
        segments.push_back(makeRect(x, rect.minY(), width, WindowGeometry::kTabRowHeight));
        x += width;
    }
    return segments;
}

// The path control's text: its components, leading ones dropped for an ellipsis until it fits.
std::string pathText(const PathControl& control, double width, TextEngine& text)
{
    std::vector<std::string> parts = control.components();
    const std::string separator = " \u203a ";
    // Joins the components from a given index on. A start above 0 puts the ellipsis first, and as
    // the line is then no longer empty a separator follows it: components A, B, C from index 1
    // give the ellipsis, then B, then C.
    auto join = [&](std::size_t from) {
        std::string line = from > 0 ? "\u2026" : "";
        for (std::size_t i = from; i < parts.size(); ++i)
            line += (line.empty() ? "" : separator) + parts[i];
        return line;
    };
    // Tries the full path first and then drops one leading component at a time. The condition is
    // written as from + 1 < size because size - 1 would wrap around for an empty list.
    for (std::size_t from = 0; from + 1 < parts.size(); ++from) {
        std::string line = join(from);
        if (text.measure(line, WindowDrawing::kFontSize, false).width <= width)
            return line;
    }
    // The last component is returned without measuring: if it is still too wide, the clip in
    // TextEngine::draw cuts it. A lone component gets no ellipsis, and an empty list gives an
    // empty string, for which textsOf adds no text.
    return join(parts.empty() ? 0 : parts.size() - 1);
}

// The texts a view draws, where it draws them.
std::vector<DrawnText> textsOf(const View& view, const Rect& rect, TextEngine& text)
{
    // The first matching kind of view wins and returns, and drawView tests the kinds in a matching
    // order. Views without text, such as sliders and image views, fall through to the empty list
    // at the end.
    std::vector<DrawnText> texts;
    // Measures a line and stores it with its box. Empty strings are dropped, so a view may report
    // no texts at all.
    auto add = [&](std::string line, Rect box, double wrapWidth = 0, double fontSize = WindowDrawing::kFontSize) {
        if (line.empty())
            return;
        Size size = text.measure(line, fontSize, false, wrapWidth);
        texts.push_back(DrawnText{std::move(line), box, size});
    };
    if (const auto* tabs = dynamic_cast<const TabView*>(&view)) {
        std::vector<Rect> segments = tabSegments(*tabs, rect, text);
        // The box is inset by 5 rather than the full padding of 6, which leaves a pixel of room on
        // each side of the label before the clip cuts in.
        for (std::size_t i = 0; i < segments.size(); ++i)
            add(tabs->items()[i]->label(), inset(segments[i], kTabPadding - 1, 0), 0, kTabFontSize);
        return texts;
    }
    if (const auto* button = dynamic_cast<const Button*>(&view)) {
        switch (button->buttonType()) {
        case ButtonType::CheckBox:
        case ButtonType::Radio:
            // The title starts 12 + 5 = 17 pixels in, to the right of the mark that drawButton
            // paints at the view's left edge.
            add(button->title(),
                makeRect(rect.minX() + kCheckBoxSize + 5, rect.minY(), std::max(0.0, rect.size.width - kCheckBoxSize - 5),
                         rect.size.height));
            break;
        case ButtonType::Push:
        case ButtonType::Toggle:
            add(button->title(), inset(rect, 6, 0));
            break;
        }
        return texts;
    }
    if (const auto* popUp = dynamic_cast<const PopUpButton*>(&view)) {
        add(popUp->titleOfSelectedItem(),
            makeRect(rect.minX() + 8, rect.minY(), std::max(0.0, rect.size.width - 8 - kPopUpArrowWidth - 2), rect.size.height));
        return texts;
    }
    if (const auto* field = dynamic_cast<const TextField*>(&view)) {
        // An empty field shows its placeholder. drawTextField makes the same emptiness test to
        // pick the paler colour, so the two must stay in step.
        const std::string& value = field->stringValue().empty() ? field->placeholder() : field->stringValue();
        if (field->isEditable()) {
            add(value, inset(rect, kFieldInset, 0));
            return texts;
        }
        Rect box = inset(rect, kLabelInset, 0);
        double lineHeight = text.measure("X", WindowDrawing::kFontSize, false).height;
        // The wrap width is the inset box, not the whole view, because draw later wraps to the box
        // it is given; the measured height would otherwise differ from the drawn one.
        add(value, box, isWrappingLabel(*field, lineHeight) ? box.size.width : 0);
        return texts;
    }
    if (const auto* path = dynamic_cast<const PathControl*>(&view)) {
        Rect box = inset(rect, 6, 0);
        add(pathText(*path, box.size.width, text), box);
        return texts;
    }
    return texts;
}

// --- images

void drawPictureIn(cairo_t* cr, cairo_surface_t* surface, Rect box, bool mayEnlarge)
{
    double w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // A zero picture size would be divided by just below, and an empty box would give a scale of
    // 0, which cairo cannot invert.
    if (w <= 0 || h <= 0 || box.size.width <= 0 || box.size.height <= 0)
        return;
    // The smaller ratio keeps the proportions and fits both sides: a 400 by 200 picture in a 100
    // by 100 box gets 0.25, becoming 100 by 50 with 25 free above and below. Without mayEnlarge
    // the scale stops at 1, so small pictures stay at their own size.
    double scale = std::min(box.size.width / w, box.size.height / h);
    if (!mayEnlarge)
        scale = std::min(scale, 1.0);
    double x = box.minX() + std::floor((box.size.width - w * scale) / 2);
    double y = box.minY() + std::floor((box.size.height - h * scale) / 2);
    cairo_save(cr);
    // The move comes before the scaling, so x and y count in the box's pixels; the other way round
    // they would be scaled too.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    // The filter belongs to the pattern that cairo_set_source_surface has just installed, so it
    // has to be set after that call and for each picture.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A square for a glyph, centred in the box.
Rect glyphSquare(Rect box, double fraction)
{
    // The side follows the shorter edge: in a box 20 by 30 a fraction of 0.9 gives a side of 18,
    // placed 1 from the left and 6 from the top.
    double side = std::floor(std::min(box.size.width, box.size.height) * fraction);
    return makeRect(box.minX() + std::floor((box.size.width - side) / 2), box.minY() + std::floor((box.size.height - side) / 2),
                    side, side);
}

// Strokes in the colour the caller has already set. The width and the round cap stay on the
// context afterwards, until an enclosing cairo_restore puts the old ones back.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void drawApplicationIcon(cairo_t* cr, Rect box, const std::string& name, TextEngine& text)
{
    Rect square = glyphSquare(box, 0.9);
    // The gradient's ends are in the same coordinates as the square, so it spans the icon from top
    // to bottom wherever the icon stands.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, square.minY(), 0, square.maxY());
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0.36, 0.62, 0.98);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.13, 0.36, 0.80);
    roundedRect(cr, square, square.size.width * 0.22);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source; this gives up the
    // one returned on creation.
    cairo_pattern_destroy(gradient);
    // An empty name falls back to "A", which is what the general application icon gets, since
    // drawImage passes no name for it.
    std::string initial = name.empty() ? "A" : name.substr(0, 1);
    // The letter takes a little over half the height but not less than 6 pixels: a square of 18
    // gives 9.
    double size = std::max(6.0, std::floor(square.size.height * 0.55));
    DrawnText letter{initial, square, {}};
    text.draw(cr, letter, size, true, kAccentText, TextEngine::Align::Centre, false);
}

void drawDocumentIcon(cairo_t* cr, Rect box)
{
    Rect square = glyphSquare(box, 0.9);
    double w = std::floor(square.size.width * 0.75), h = square.size.height;
    // The half pixel puts the one pixel outline on pixel centres, as bezel does. For a square of
    // 18 the page is 13 wide, starts 2 in from the left, and has a corner fold of 3.
    double x = square.minX() + std::floor((square.size.width - w) / 2) + 0.5, y = square.minY() + 0.5;
    double fold = std::floor(w * 0.3);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w, y + fold);
    cairo_line_to(cr, x + w, y + h - 1);
    cairo_line_to(cr, x, y + h - 1);
    cairo_close_path(cr);
    setColour(cr, kControlFill);
    cairo_fill_preserve(cr);
    setColour(cr, kControlBorder);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The fold's two inner edges are a separate open path, stroked with the border colour and
    // width still set from the outline.
    cairo_move_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w - fold, y + fold);
    cairo_line_to(cr, x + w, y + fold);
    cairo_stroke(cr);
}

void drawFolderIcon(cairo_t* cr, Rect box)
{
    Rect square = glyphSquare(box, 0.9);
    double x = square.minX(), y = square.minY() + square.size.height * 0.2, w = square.size.width,
           h = square.size.height * 0.65;
    // The tab is painted first and reaches below the top of the body, so that the body covers its
    // lower rounded corners and the two look like one shape.
    roundedRect(cr, makeRect(x, y - h * 0.12, w * 0.45, h * 0.3), 2);
    cairo_set_source_rgb(cr, 0.38, 0.66, 0.92);
    cairo_fill(cr);
    roundedRect(cr, makeRect(x, y, w, h), 2);
    cairo_set_source_rgb(cr, 0.45, 0.73, 0.96);
    cairo_fill(cr);
}

void drawCautionIcon(cairo_t* cr, Rect box, TextEngine& text)
{
    Rect square = glyphSquare(box, 0.9);
    cairo_move_to(cr, square.minX() + square.size.width / 2, square.minY());
    cairo_line_to(cr, square.maxX(), square.maxY());
    cairo_line_to(cr, square.minX(), square.maxY());
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.98, 0.78, 0.18);
    cairo_fill(cr);
    // The mark is centred in the lower three quarters, because the triangle is too narrow near its
    // tip to hold it.
    Rect mark = makeRect(square.minX(), square.minY() + square.size.height * 0.25, square.size.width, square.size.height * 0.75);
    text.draw(cr, DrawnText{"!", mark, {}}, std::max(6.0, square.size.height * 0.6), true, kText, TextEngine::Align::Centre,
              false);
}

// Expects no current point on the context, since cairo_arc would join it to the circle with a
// line. The fill clears the path before the mark is drawn.
void drawCircleGlyph(cairo_t* cr, Rect box, Colour fill, const char* mark, TextEngine& text)
{
    Rect square = glyphSquare(box, 0.85);
    cairo_arc(cr, square.minX() + square.size.width / 2, square.minY() + square.size.height / 2, square.size.width / 2, 0,
              2 * M_PI);
    setColour(cr, fill);
    cairo_fill(cr);
    text.draw(cr, DrawnText{mark, square, {}}, std::max(6.0, square.size.height * 0.65), true, kAccentText,
              TextEngine::Align::Centre, false);
}

void drawBrokenPicture(cairo_t* cr, Rect box)
{
    Rect square = glyphSquare(box, 0.8);
    bezel(cr, square, 2, kControlFill, kControlBorder);
    cairo_set_source_rgb(cr, 0.75, 0.2, 0.2);
    // The cross keeps 3 pixels from the edges, so the round line ends stay within the frame.
    strokeLine(cr, square.minX() + 3, square.minY() + 3, square.maxX() - 3, square.maxY() - 3, 1.5);
    strokeLine(cr, square.maxX() - 3, square.minY() + 3, square.minX() + 3, square.maxY() - 3, 1.5);
}

bool hasPictureExtension(const std::string& path)
{
    std::size_t dot = path.rfind('.');
    // A path without a dot has no extension. When the last dot is in a folder name, the text after
    // it contains the slash and matches none of the endings.
    if (dot == std::string::npos)
        return false;
    std::string ext = path.substr(dot + 1);
    // The letters are lowered before comparing, so "JPG" counts as "jpg". The parameter is an
    // unsigned char because std::tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "tif" || ext == "tiff";
}

// Cuts by the prefix's length without comparing, so the caller must have checked that the name
// starts with it; a name shorter than the prefix makes substr throw.
std::string nameAfter(const std::string& name, const std::string& prefix)
{
    return name.substr(prefix.size());
}

// Picks a picture by name first, then by file, then by the template flag, and ends with the broken
// picture. The order matters, as an image with a known name is drawn from code and its path is not
// looked at.
void drawImage(cairo_t* cr, const Image& image, Rect box, bool mayEnlarge, TextEngine& text)
{
    const std::string& name = image.name();
    if (name == ImageName::AddTemplate || name == ImageName::RemoveTemplate) {
        Rect square = glyphSquare(box, 0.55);
        double cx = square.minX() + square.size.width / 2, cy = square.minY() + square.size.height / 2;
        // The arms are at least 3 pixels long from the centre, so that plus and minus remain
        // legible in tiny buttons.
        double half = std::max(3.0, square.size.width / 2);
        setColour(cr, kGlyph);
        strokeLine(cr, cx - half, cy, cx + half, cy, 2);
        if (name == ImageName::AddTemplate)
            strokeLine(cr, cx, cy - half, cx, cy + half, 2);
        return;
    }
    if (name == ImageName::Caution) {
        drawCautionIcon(cr, box, text);
        return;
    }
    if (name == ImageName::StopProgressTemplate) {
        drawCircleGlyph(cr, box, rgb(0x8a8a8a), "\u00d7", text);
        return;
    }
    if (name == "NSInfo") {
        drawCircleGlyph(cr, box, kAccent, "i", text);
        return;
    }
    if (name == "NSFolder") {
        drawFolderIcon(cr, box);
        return;
    }
    if (name == ImageName::ApplicationIcon) {
        drawApplicationIcon(cr, box, "", text);
        return;
    }
    // This test has to come before the one for "icon of ", which is also a prefix of these names
    // and would treat the type as an item's name.
    if (name.starts_with("icon of type ")) {
        drawDocumentIcon(cr, box);
        return;
    }
    if (name.starts_with("icon of ")) {
        // The kind of icon is judged from the name alone, without looking at the disk: "Notes.app"
        // gives an application icon with an N, "notes.txt" a document, and "Notes" a folder.
        std::string item = nameAfter(name, "icon of ");
        if (item.ends_with(".app"))
            drawApplicationIcon(cr, box, item, text);
        else if (hasPictureExtension(item) || item.find('.') != std::string::npos)
            drawDocumentIcon(cr, box);
        else
            drawFolderIcon(cr, box);
        return;
    }
    if (!image.path().empty() && hasPictureExtension(image.path())) {
        // The surface belongs to this function and is destroyed after drawing. A null result means
        // there is no picture to show, and the crossed-out frame takes its place.
        cairo_surface_t* surface = decodePicture(image.path());
        if (!surface) {
            drawBrokenPicture(cr, box);
            return;
        }
        if (name.starts_with("thumbnail icon of "))
            drawDocumentIcon(cr, box);
        // A thumbnail is set into the middle half of the page drawn just before it; other pictures
        // get the whole box. mayEnlarge applies to both.
        drawPictureIn(cr, surface, name.starts_with("thumbnail icon of ") ? glyphSquare(box, 0.5) : box, mayEnlarge);
        cairo_surface_destroy(surface);
        return;
    }
    if (image.isTemplate()) {
        drawCircleGlyph(cr, box, kGlyph, "\u2022", text);
        return;
    }
    drawBrokenPicture(cr, box);
}

// --- views

Colour textColour(const View& view)
{
    // A view that is not a control has no enabled state and gets the normal colour; the null test
    // comes first so that isEnabled is not called through a null pointer.
    const auto* control = dynamic_cast<const Control*>(&view);
    return control && !control->isEnabled() ? kDisabledText : kText;
}

// Uses the general font size for all the lines, so tab labels and window titles, which are
// measured at other sizes or in bold, are drawn by their own functions instead.
void drawTexts(cairo_t* cr, const DrawnPart& part, Colour colour, TextEngine::Align align, TextEngine& text, bool wrap = false)
{
    for (const DrawnText& line : part.texts)
        text.draw(cr, line, WindowDrawing::kFontSize, false, colour, align, wrap);
}

void drawTabView(cairo_t* cr, const TabView& tabs, const DrawnPart& part, TextEngine& text)
{
    const Rect& r = part.rect;
    // The box starts half a tab row down, so that the tabs straddle its top edge. The row is
    // painted later and covers the edge behind it.
    Rect box = makeRect(r.minX(), r.minY() + WindowGeometry::kTabRowHeight / 2, r.size.width,
                        std::max(0.0, r.size.height - WindowGeometry::kTabRowHeight / 2));
    bezel(cr, box, 5, rgb(0xe3e3e3), kControlBorder);
    std::vector<Rect> segments = tabSegments(tabs, r, text);
    // Besides having nothing to draw, an empty list must stop here because front and back are
    // undefined on it.
    if (segments.empty())
        return;
    Rect row = makeRect(segments.front().minX(), r.minY(), segments.back().maxX() - segments.front().minX(),
                        WindowGeometry::kTabRowHeight);
    // A single bezel lies under the whole row; the tabs themselves are then only a highlight and
    // separators on top of it.
    bezel(cr, row, 5, kControlFill, kControlBorder);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // When the selected index matches no segment, no tab is highlighted.
        bool selected = static_cast<int>(i) == tabs.indexOfSelectedItem();
        if (selected) {
            roundedRect(cr, inset(segments[i], 1, 1), 4);
            setColour(cr, kAccent);
            cairo_fill(cr);
        } else if (i > 0 && static_cast<int>(i) - 1 != tabs.indexOfSelectedItem()) {
            // A separator stands at a tab's left edge unless that tab or its left neighbour is
            // selected, where the highlight already marks the border. With four tabs and the
            // second selected, just the fourth gets one.
            setColour(cr, kControlBorder);
            strokeLine(cr, segments[i].minX() + 0.5, segments[i].minY() + 5, segments[i].minX() + 0.5, segments[i].maxY() - 5, 1);
        }
        if (i < part.texts.size())
            text.draw(cr, part.texts[i], kTabFontSize, false, selected ? kAccentText : kText,
                      TextEngine::Align::Centre, false);
    }
}

void drawCheckMark(cairo_t* cr, Rect box, ControlState state, bool radio)
{
    if (radio) {
        double cx = box.minX() + box.size.width / 2, cy = box.minY() + box.size.height / 2;
        // Half a pixel is taken off the radius to leave room for the outline: in a 12 pixel box
        // the path has radius 5.5 and the stroke ends at 6.
        cairo_arc(cr, cx, cy, box.size.width / 2 - 0.5, 0, 2 * M_PI);
        setColour(cr, state == ControlState::On ? kAccent : kControlFill);
        cairo_fill_preserve(cr);
        setColour(cr, state == ControlState::On ? kAccent : kControlBorder);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // A radio button has no mixed mark: such a state is drawn hollow, like off.
        if (state == ControlState::On) {
            cairo_arc(cr, cx, cy, box.size.width / 5, 0, 2 * M_PI);
            setColour(cr, kAccentText);
            cairo_fill(cr);
        }
        return;
    }
    // On and mixed share the accent fill and differ in the mark painted over it, a tick or a dash.
    bool marked = state != ControlState::Off;
    bezel(cr, box, 3, marked ? kAccent : kControlFill, marked ? kAccent : kControlBorder);
    setColour(cr, kAccentText);
    if (state == ControlState::On) {
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // In a 12 pixel box at the origin the tick runs from (2.5, 6.6) down to (5.04, 9) and up
        // to (9.5, 2.5).
        cairo_move_to(cr, box.minX() + 2.5, box.minY() + box.size.height * 0.55);
        cairo_line_to(cr, box.minX() + box.size.width * 0.42, box.maxY() - 3);
        cairo_line_to(cr, box.maxX() - 2.5, box.minY() + 2.5);
        cairo_stroke(cr);
    } else if (state == ControlState::Mixed) {
        strokeLine(cr, box.minX() + 3, box.minY() + box.size.height / 2, box.maxX() - 3, box.minY() + box.size.height / 2, 2);
    }
}

void drawButton(cairo_t* cr, const Button& button, const DrawnPart& part, TextEngine& text)
{
    const Rect& r = part.rect;
    Colour colour = textColour(button);
    switch (button.buttonType()) {
    case ButtonType::CheckBox:
    case ButtonType::Radio: {
        // The mark is centred vertically in whole pixels: in a row 18 high it starts 3 down.
        Rect mark = makeRect(r.minX(), r.minY() + std::floor((r.size.height - kCheckBoxSize) / 2), kCheckBoxSize, kCheckBoxSize);
        drawCheckMark(cr, mark, button.state(), button.buttonType() == ButtonType::Radio);
        drawTexts(cr, part, colour, TextEngine::Align::Left, text);
        return;
    }
    case ButtonType::Push:
    case ButtonType::Toggle:
        break;
    }
    // The pressed look is limited to toggles that are on. As a default button must be a push
    // button, the two looks cannot meet.
    bool pressed = button.buttonType() == ButtonType::Toggle && button.isOn();
    // The default button (Return is its key) stands out in the accent colour.
    bool isDefault = button.buttonType() == ButtonType::Push && button.keyEquivalent() == "\r" && button.isEnabled();
    bezel(cr, r, 5, isDefault ? kAccent : pressed ? kPressedFill : kControlFill, isDefault ? kAccent : kControlBorder);
    if (button.image()) {
        cairo_save(cr);
        // A disabled button's image is drawn into a group and then painted once at 0.4, so
        // overlapping shapes fade as one picture instead of showing through each other. The push
        // here and the pop below must run under the same condition, or the context's group stack
        // is left unbalanced.
        if (!button.isEnabled())
            cairo_push_group(cr);
        // Button images are shrunk to fit but not enlarged, unlike those in an image view.
        drawImage(cr, *button.image(), inset(r, 2, 2), false, text);
        if (!button.isEnabled()) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.4);
        }
        cairo_restore(cr);
    }
    drawTexts(cr, part, isDefault ? kAccentText : colour, TextEngine::Align::Centre, text);
}

void drawPopUp(cairo_t* cr, const PopUpButton& popUp, const DrawnPart& part, TextEngine& text)
{
    const Rect& r = part.rect;
    bezel(cr, r, 5, kControlFill, kControlBorder);
    Rect arrows = makeRect(r.maxX() - kPopUpArrowWidth - 2, r.minY() + 2, kPopUpArrowWidth, std::max(0.0, r.size.height - 4));
    roundedRect(cr, arrows, 4);
    setColour(cr, popUp.isEnabled() ? kAccent : kDisabledText);
    cairo_fill(cr);
    double cx = arrows.minX() + arrows.size.width / 2, cy = arrows.minY() + arrows.size.height / 2;
    setColour(cr, kAccentText);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The two arrow heads mirror each other about the block's centre: the upper one points up to
    // cy - 4.5, the lower one down to cy + 4.5, with a gap of 3 between their open ends.
    cairo_move_to(cr, cx - 3, cy - 1.5);
    cairo_line_to(cr, cx, cy - 4.5);
    cairo_line_to(cr, cx + 3, cy - 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 3, cy + 1.5);
    cairo_line_to(cr, cx, cy + 4.5);
    cairo_line_to(cr, cx + 3, cy + 1.5);
    cairo_stroke(cr);
    drawTexts(cr, part, textColour(popUp), TextEngine::Align::Left, text);
}

void drawTextField(cairo_t* cr, const TextField& field, const DrawnPart& part, TextEngine& text)
{
    const Rect& r = part.rect;
    // True for an empty value even when there is no placeholder either; then the part holds no
    // text and the colour does not matter.
    bool placeholder = field.stringValue().empty();
    if (field.isEditable()) {
        Rect box = makeRect(r.minX() + 0.5, r.minY() + 0.5, std::max(0.0, r.size.width - 1), std::max(0.0, r.size.height - 1));
        cairo_rectangle(cr, box.minX(), box.minY(), box.size.width, box.size.height);
        setColour(cr, kControlFill);
        cairo_fill_preserve(cr);
        setColour(cr, kControlBorder);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (field.isEditing()) {
            // A 3 pixel stroke on a path 1.5 outside the view covers the band from the view's edge
            // to 3 pixels beyond it, so the ring does not cover the field's own border.
            roundedRect(cr, inset(r, -1.5, -1.5), 3);
            setColour(cr, rgb(0x2f7cf6, 0.6));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        drawTexts(cr, part, placeholder ? kPlaceholderText : textColour(field), TextEngine::Align::Left, text);
        return;
    }
    // Repeats the line height test from textsOf, so that a label measured as wrapped is also drawn
    // wrapped.
    double lineHeight = text.measure("X", WindowDrawing::kFontSize, false).height;
    drawTexts(cr, part, placeholder ? kPlaceholderText : textColour(field), TextEngine::Align::Left, text,
              isWrappingLabel(field, lineHeight));
}

void drawSlider(cairo_t* cr, const Slider& slider, const DrawnPart& part)
{
    const Rect& r = part.rect;
    double knob = std::min(16.0, r.size.height);
    // These are the limits of the knob's centre, half a knob in from each end, so the knob stays
    // inside the view. A view 116 wide and 20 high has a 16 pixel knob travelling from 8 to 108.
    double left = r.minX() + knob / 2, right = r.maxX() - knob / 2, cy = r.minY() + r.size.height / 2;
    double span = slider.maxValue() - slider.minValue();
    // An empty or reversed range puts the knob at the left instead of dividing by zero. With a
    // range of 0 to 100 and a value of 25, the knob in the example above stands at 8 + 100 * 0.25
    // = 33.
    double fraction = span > 0 ? (slider.doubleValue() - slider.minValue()) / span : 0;
    // Values outside the range are held at the ends of the track.
    double x = left + (right - left) * std::clamp(fraction, 0.0, 1.0);
    roundedRect(cr, makeRect(left, cy - 2, std::max(0.0, right - left), 4), 2);
    setColour(cr, rgb(0xc8c8c8));
    cairo_fill(cr);
    roundedRect(cr, makeRect(left, cy - 2, std::max(0.0, x - left), 4), 2);
    setColour(cr, slider.isEnabled() ? kAccent : kDisabledText);
    cairo_fill(cr);
    cairo_arc(cr, x, cy, knob / 2 - 0.5, 0, 2 * M_PI);
    setColour(cr, kControlFill);
    cairo_fill_preserve(cr);
    setColour(cr, kControlBorder);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawPathControl(cairo_t* cr, const PathControl& path, const DrawnPart& part, TextEngine& text)
{
    // The text needs no shortening here, since textsOf has already stored the version that
    // pathText chose for this width.
    bezel(cr, part.rect, 4, rgb(0xf6f6f6), kControlBorder);
    drawTexts(cr, part, textColour(path), TextEngine::Align::Left, text);
}

void drawImageView(cairo_t* cr, const ImageView& view, const DrawnPart& part, TextEngine& text)
{
    // A view without an image draws nothing. The true allows small picture files to grow to the
    // view's size.
    if (view.image())
        drawImage(cr, *view.image(), part.rect, true, text);
}

void drawColorWell(cairo_t* cr, const ColorWell& well, const DrawnPart& part)
{
    const Rect& r = part.rect;
    Rect box = makeRect(r.minX() + 0.5, r.minY() + 0.5, std::max(0.0, r.size.width - 1), std::max(0.0, r.size.height - 1));
    // Without a colour just the black frame is drawn, and what lies behind the well shows through.
    if (const auto& c = well.colour()) {
        cairo_rectangle(cr, r.minX(), r.minY(), r.size.width, r.size.height);
        setColour(cr, Colour{c->red / 255.0, c->green / 255.0, c->blue / 255.0});
        cairo_fill(cr);
    }
    cairo_rectangle(cr, box.minX(), box.minY(), box.size.width, box.size.height);
    setColour(cr, rgb(0x000000));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawPlainView(cairo_t* cr, const View& view, const DrawnPart& part)
{
    // A named view holding others is a box or a background in the nib; the others draw nothing.
    if (view.outletName().empty() || view.subviews().empty())
        return;
    bezel(cr, part.rect, 5, kBoxFill, kBoxBorder);
}

void drawView(cairo_t* cr, const DrawnPart& part, TextEngine& text)
{
    // The part must have a view; drawWindow handles the title bar's part, which has none, before
    // it gets here.
    const View& view = *part.view;
    // Saving keeps the colours, widths and caps set for one view from reaching the next. The path
    // is not part of the saved state, so cairo_new_path also clears any current point left by
    // earlier text, which the arcs would otherwise join with a line.
    cairo_save(cr);
    cairo_rectangle(cr, part.rect.minX(), part.rect.minY(), part.rect.size.width, part.rect.size.height);
    // Focus rings and the like may stand a little outside.
    cairo_new_path(cr);
    if (const auto* tabs = dynamic_cast<const TabView*>(&view))
        drawTabView(cr, *tabs, part, text);
    else if (const auto* button = dynamic_cast<const Button*>(&view))
        drawButton(cr, *button, part, text);
    else if (const auto* popUp = dynamic_cast<const PopUpButton*>(&view))
        drawPopUp(cr, *popUp, part, text);
    else if (const auto* field = dynamic_cast<const TextField*>(&view))
        drawTextField(cr, *field, part, text);
    else if (const auto* slider = dynamic_cast<const Slider*>(&view))
        drawSlider(cr, *slider, part);
    else if (const auto* path = dynamic_cast<const PathControl*>(&view))
        drawPathControl(cr, *path, part, text);
    else if (const auto* image = dynamic_cast<const ImageView*>(&view))
        drawImageView(cr, *image, part, text);
    else if (const auto* well = dynamic_cast<const ColorWell*>(&view))
        drawColorWell(cr, *well, part);
    else
        drawPlainView(cr, view, part);
    cairo_restore(cr);
}

// --- the window

DrawnPart titleBarPart(const Window& window, TextEngine& text)
{
    // The view is left unset, which is how drawWindow tells this part from the others.
    DrawnPart part;
    double height = WindowGeometry::titleBarHeight(window);
    part.rect = makeRect(0, 0, window.frame().size.width, height);
    // The part is returned even with no bar or title, just without text, so the list of parts
    // begins with the title bar for any window.
    if (height <= 0 || window.title().empty())
        return part;
    TitleBarLayout buttons = titleBarLayout(window);
    // The margin covers the three button slots, 8 + 3 * 20 = 68, or 54 for a utility window. It is
    // taken from both sides so that the title is centred in the window, not in the space beside
    // the buttons: 300 wide leaves 164.
    double margin = buttons.first + 3 * buttons.step;
    Rect box = makeRect(margin, 0, std::max(0.0, part.rect.size.width - 2 * margin), height);
    bool utility = (window.styleMask() & WindowStyle::UtilityWindow) != 0;
    // Size and weight must be the same as in drawTitleBar, or the reported size would not match
    // the drawn title.
    Size size = text.measure(window.title(), utility ? WindowDrawing::kFontSize : 13, true);
    part.texts.push_back(DrawnText{window.title(), box, size});
    return part;
}

std::vector<DrawnPart> partsOf(const Window& window, TextEngine& text)
{
    std::vector<DrawnPart> parts;
    // The order of this list is also the painting order in drawWindow, so views later in
    // shownViews cover earlier ones.
    parts.push_back(titleBarPart(window, text));
    for (const View* view : WindowGeometry::shownViews(window)) {
        DrawnPart part;
        // The part borrows the window's view, so a list of parts is usable only while those views
        // exist.
        part.view = view;
        part.rect = WindowGeometry::rectInWindow(*view);
        part.texts = textsOf(*view, part.rect, text);
        parts.push_back(std::move(part));
    }
    return parts;
}

void drawTitleBar(cairo_t* cr, const Window& window, const DrawnPart& part, TextEngine& text)
{
    const Rect& r = part.rect;
    // A window without a title bar gets no bar, separator line or buttons.
    if (r.size.height <= 0)
        return;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, r.minY(), 0, r.maxY());
    cairo_pattern_add_color_stop_rgb(gradient, 0, kTitleBarTop.r, kTitleBarTop.g, kTitleBarTop.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, kTitleBarBottom.r, kTitleBarBottom.g, kTitleBarBottom.b);
    cairo_rectangle(cr, r.minX(), r.minY(), r.size.width, r.size.height);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    setColour(cr, rgb(0xb4b4b4));
    strokeLine(cr, r.minX(), r.maxY() - 0.5, r.maxX(), r.maxY() - 0.5, 1);

    TitleBarLayout layout = titleBarLayout(window);
    // The three arrays are read with the same index, which is also the slot number, so an entry
    // added or moved in one has to be changed in the others.
    const WindowButton order[] = {WindowButton::Close, WindowButton::Miniaturize, WindowButton::Zoom};
    const Colour fills[] = {rgb(0xff5f57), rgb(0xfebc2e), rgb(0x28c840)};
    const Colour rims[] = {rgb(0xe0443e), rgb(0xdea123), rgb(0x1aab29)};
    for (int i = 0; i < 3; ++i) {
        if (!hasTitleBarButton(window, order[i]))
            continue;
        // A slot's centre comes from its number, so the zoom button of an ordinary window stands
        // at 8 + 2 * 20 + 6 = 54 even when the middle one is missing.
        double cx = layout.first + i * layout.step + layout.diameter / 2;
        double cy = r.minY() + r.size.height / 2;
        cairo_arc(cr, cx, cy, layout.diameter / 2 - 0.5, 0, 2 * M_PI);
        setColour(cr, fills[i]);
        cairo_fill_preserve(cr);
        setColour(cr, rims[i]);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    bool utility = (window.styleMask() & WindowStyle::UtilityWindow) != 0;
    for (const DrawnText& title : part.texts)
        text.draw(cr, title, utility ? WindowDrawing::kFontSize : 13, true, rgb(0x4d4d4d), TextEngine::Align::Centre, false);
}

// The window's content and views, its title bar when asked, with (dx, dy) its top left in the picture.
void drawWindow(cairo_t* cr, const Window& window, TextEngine& text, bool withTitleBar)
{
    // Draws with the window's top left at the origin of the current transform. The parts are
    // worked out here again, with the same function that WindowDrawing::parts uses, so reported
    // and painted places agree.
    std::vector<DrawnPart> parts = partsOf(window, text);
    Size frame = window.frame().size;
    // The background covers the whole frame, title bar area included; the bar is painted over it,
    // or left out for a sheet.
    cairo_rectangle(cr, 0, 0, frame.width, frame.height);
    setColour(cr, kWindowBackground);
    cairo_fill(cr);
    for (const DrawnPart& part : parts) {
        if (!part.view) {
            if (withTitleBar)
                drawTitleBar(cr, window, part, text);
            continue;
        }
        drawView(cr, part, text);
    }
}

void drawSheet(cairo_t* cr, const Window& parent, const Window& sheet, TextEngine& text)
{
    Size size = WindowGeometry::contentSize(sheet);
    double top = WindowGeometry::titleBarHeight(parent);
    // The sheet is centred under the parent's title bar: 400 wide in a parent of 600 starts at
    // 100. A sheet wider than its parent starts left of it and is cut by the picture's edge.
    double x = std::floor((parent.frame().size.width - size.width) / 2);
    cairo_save(cr);
    // A soft edge under the sheet so that it stands off the window.
    cairo_rectangle(cr, x - 1, top, size.width + 2, size.height + 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    // The sheet's views are placed in coordinates that include its own title bar, so the origin is
    // raised by that height. The sheet's content then begins exactly at the bottom of the parent's
    // title bar.
    cairo_translate(cr, x, top - WindowGeometry::titleBarHeight(sheet));
    cairo_rectangle(cr, 0, WindowGeometry::titleBarHeight(sheet), size.width, size.height);
    // Clipping to the content hides the background that drawWindow paints in the unused title bar
    // area, which would otherwise cover the parent's bar. It also cuts anything that stands
    // outside the sheet.
    cairo_clip(cr);
    drawWindow(cr, sheet, text, false);
    cairo_restore(cr);
}

}  // namespace

std::vector<DrawnPart> WindowDrawing::parts(const Window& window)
{
    // Text is laid out against a one pixel surface, so the layout can be asked for without
    // allocating a picture of the window.
    MeasuringContext context;
    return partsOf(window, context.text);
}

Size WindowDrawing::measureText(const std::string& text, double pixelSize, bool bold)
{
    MeasuringContext context;
    return context.text.measure(text, pixelSize, bold);
}

Picture WindowDrawing::draw(const Window& window)
{
    Picture picture;
    // The test is negated so that a size that is not a number, for which all comparisons are
    // false, is refused too. The result is then the untouched Picture, which writePng recognises
    // by its zero width.
    Size frame = window.frame().size;
    // A frame beyond any screen is refused rather than allocated.
    if (!(frame.width >= 1 && frame.height >= 1 && frame.width <= 16384 && frame.height <= 16384))
        return picture;
    // Fractions are rounded to the nearest pixel: 300.4 becomes 300 and 300.5 becomes 301. The
    // lower bound of 1 keeps the result from being zero.
    picture.width = static_cast<int>(std::lround(frame.width));
    picture.height = static_cast<int>(std::lround(frame.height));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    {
        // The block ends the text engine's life before the context it was created from is
        // destroyed.
        TextEngine text(cr);
        drawWindow(cr, window, text, true);
        // The sheet comes after the window so that it covers the views, and the window's border
        // after both so that a sheet cannot hide it.
        if (const auto& sheet = window.attachedSheet())
            drawSheet(cr, window, *sheet, text);
        setColour(cr, kWindowBorder);
        cairo_rectangle(cr, 0.5, 0.5, picture.width - 1, picture.height - 1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface has to be flushed before its memory is read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // The width is widened before multiplying so that the product is formed as a size_t and not as
    // an int.
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // The surface's rows may be padded to its stride while the picture's rows are packed, so they
    // are copied one at a time. The pixels stay in cairo's own form, 32 bits in native byte order
    // with premultiplied alpha.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * picture.width], data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(picture.width) * 4);
    cairo_surface_destroy(surface);
    return picture;
}

bool WindowDrawing::writePng(const Window& window, const std::string& path, std::string* error)
{
    Picture picture = draw(window);
    if (picture.width == 0) {
        if (error)
            *error = "the window has no size to draw";
        return false;
    }
    // This surface uses the picture's pixels in place without copying them, so the picture has to
    // outlive it. The rows are packed, hence a stride of 4 bytes times the width.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
        CAIRO_FORMAT_ARGB32, picture.width, picture.height, picture.width * 4);
    std::string bytes;
    // The file is encoded in memory first, so that a failure to encode is found before anything is
    // written to the path.
    cairo_status_t status = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo hands over the data in several pieces, so they are appended. The string comes
            // in through the closure pointer because a lambda passed as a C callback cannot
            // capture.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    // Destroyed before the status is looked at, so that the failing path releases it as well.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error = std::string("cannot encode the picture: ") + cairo_status_to_string(status);
        return false;
    }
    int code = 0;
    // On failure the code is read as an errno value for the message. The error pointer is
    // optional, so a caller that passes null learns of a failure from the return value alone.
    if (!AtomicFile::write(path, bytes, &code)) {
        if (error)
            *error = "cannot write \"" + path + "\": " + std::strerror(code);
        return false;
    }
    return true;
}

}  // namespace platform::cocoa
