/*
 * Paints the front-panel artwork and checks the printed legends against the places where controls
 * sit over the panel. drawPanel renders at the given scale and runs a PanelPainter, whose paint
 * lays down the sections back to front in a fixed order and records every legend it prints. It
 * then copies those records out, adds grain over the finished image, and appends checkLegends'
 * findings to the caller's layoutProblems. All positions come from the panel:: bounds and the
 * helpers in ControlGeometry.h, so scale ticks, wells and the overlap check all follow the same
 * control placements.
 */
#include "PanelArt.h"
#include "ControlGeometry.h"

#include <cmath>
#include <tuple>
#include <vector>

namespace artwork
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Charcoal stove enamel with ivory silk-screen print.
const juce::Colour panelTop (0xff353836);
const juce::Colour panelBottom (0xff2a2c2b);
const juce::Colour ink (0xffe6dec4);
const juce::Colour inkSoft (0xffc4bca4);
const juce::Colour wellFill (0xff151615);

// Tick marks start just beyond the pointer tip; labels keep a small gap from the ticks.
constexpr float tickInner = knobPointerTipRadius + 1.5f;
constexpr float tickOuter = tickInner + 3.5f;
constexpr float labelGap = tickOuter + 1.8f;
// The y at which the word under each knob is centred.
constexpr float knobLegendY = 205.0f;

juce::Point<float> centreOf (juce::Rectangle<int> r) { return r.toFloat().getCentre(); }

// Strokes one radial line at angle, from radius inner to radius outer around centre.
void drawTick (juce::Graphics& g, juce::Point<float> centre, float angle, float inner, float outer, float width,
               juce::Colour colour = ink)
{
    g.setColour (colour);
    g.drawLine ({ polar (centre, inner, angle), polar (centre, outer, angle) }, width);
}

// A recess pressed into the panel: its upper and left walls throw a shadow inside, its lower
// and right walls catch the light.
void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour fill)
{
    // The hole is filled first; the shading below is drawn only inside it.
    juce::Path hole;
    hole.addRoundedRectangle (area, corner);

    g.setColour (fill);
    g.fillPath (hole);

    juce::Path surround;
    // Even-odd filling turns the large rectangle minus the hole into a frame; it reaches 20 px
    // beyond the hole so a shifted copy still covers the hole's edge.
    surround.setUsingNonZeroWinding (false);
    surround.addRectangle (area.expanded (20.0f));
    surround.addPath (hole);

    {
        juce::Graphics::ScopedSaveState state (g);
        // Clipping to the hole keeps the shifted frames from darkening the panel around the
        // recess.
        g.reduceClipRegion (hole);

        // Each shift covers a strip along the walls it moves toward: the innermost 0.8 px gets all
        // three 0.32 black layers and the strip from 1.6 to 2.6 px gets one, so the shadow fades
        // away from the wall.
        for (float h : { 0.8f, 1.6f, 2.6f })
        {
            g.setColour (juce::Colours::black.withAlpha (0.32f));
            g.fillPath (surround, juce::AffineTransform::translation (shadowOffset (h)));
        }

        g.setColour (juce::Colours::white.withAlpha (0.10f));
        // A small negative shift lays a faint highlight along the opposite walls.
        g.fillPath (surround, juce::AffineTransform::translation (shadowOffset (-0.7f)));
    }

    // The rim stroke runs from dark at the top-left corner to light at the bottom-right.
    juce::ColourGradient lip (juce::Colours::black.withAlpha (0.55f), area.getTopLeft(),
                              juce::Colours::white.withAlpha (0.22f), area.getBottomRight(), false);
    g.setGradientFill (lip);
    g.strokePath (hole, juce::PathStrokeType (0.9f));
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float slotDegrees)
{
    constexpr float radius = 5.2f;
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    // The soft shadow goes down first so the head covers all of it except the offset edge.
    fillSoftDisc (g, centre + shadowOffset (1.0f), radius, 1.4f, juce::Colours::black.withAlpha (0.7f));

    // The dome shades along the diagonal from -45 to 135 degrees, with a mid tone added halfway.
    juce::ColourGradient dome (chrome (0.85f), polar (centre, radius, degrees (-45.0f)), chrome (-0.75f),
                               polar (centre, radius, degrees (135.0f)), false);
    dome.addColour (0.5, chrome (0.0f));
    g.setGradientFill (dome);
    g.fillEllipse (head);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (head, 0.5f);

    // The slot is a line through the centre between opposite points 1 px inside the rim. A thin
    // light line is drawn half a step off it first, then the dark slot on top, so only the
    // highlight's edge shows.
    const float angle = degrees (slotDegrees);
    const auto a = polar (centre, radius - 1.0f, angle);
    const auto b = polar (centre, radius - 1.0f, angle + pi);
    const auto lit = shadowOffset (0.5f);
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    g.drawLine ({ a + lit, b + lit }, 0.7f);
    g.setColour (juce::Colour (0xff141516));
    g.drawLine ({ a, b }, 1.3f);
}

// One printed legend: its text and the bounds of its filled glyph outline.
struct PrintedLegend
{
    juce::String text;
    juce::Rectangle<float> bounds;
};

// Paints the panel section by section and keeps a record of every legend it prints, so that
// the layout can be checked afterwards.
class PanelPainter
{
public:
    // Keeps only references, so the Graphics and Fonts must outlive the painter.
    PanelPainter (juce::Graphics& graphics, const Fonts& typefaces) : g (graphics), fonts (typefaces) {}

    // Later sections paint over earlier ones, so the body comes first; legends are recorded in the
    // order they are printed here.
    void paint()
    {
        drawPanelBody();
        drawVersionPlate();

        // Four corner screws, each with its own slot angle.
        for (auto [x, y, slot] : { std::tuple { 18.0f, 34.0f, 30.0f }, std::tuple { 858.0f, 34.0f, -20.0f },
                                   std::tuple { 18.0f, 266.0f, 75.0f }, std::tuple { 858.0f, 266.0f, 10.0f } })
            drawScrew (g, { x, y }, slot);

        drawLogo();
        drawNameplate();
        drawEffectButtonWell();

        drawLevelScale (panel::inputSlider.bounds);
        drawLevelScale (panel::lengthSlider.bounds);
        drawLevelScale (panel::volumeSlider.bounds);
        drawToneScale();
        drawSelectionScale();
        drawNumberedScale (panel::delaySelectionSlider.bounds, 12, [] (int i) { return juce::String (i + 1); });
        drawMagicEyeBezel();
        drawKnobLegends();

        drawDivider();
        drawTempoSourceKeys();
        drawFaderSlot();
        drawTempoReadout();
        drawBeatKeys();
    }

    // Filled by print during paint; drawPanel reads it afterwards.
    std::vector<PrintedLegend> legends;

private:
    juce::Graphics& g;
    const Fonts& fonts;

    // textPath centres the text at centre, and the recorded bounds are those of the inked outline
    // rather than the font's line box.
    void print (const juce::String& text, const juce::Font& font, juce::Point<float> centre, juce::Colour colour = ink)
    {
        const auto path = textPath (text, font, centre);
        g.setColour (colour);
        g.fillPath (path);
        legends.push_back ({ text, path.getBounds() });
    }

    // A label set radially outside a dial: the side of its box nearest the dial sits at `radius`.
    void printRadial (const juce::String& text, const juce::Font& font, juce::Point<float> centre, float radius,
                      float angle, juce::Colour colour = inkSoft)
    {
        // Measured at the origin only for its size.
        const auto box = textBounds (text, font, {});
        // Half the box's extent along the radial direction, so the box's nearest side sits at
        // radius: at angle 0 it is half the height, at a quarter turn half the width.
        const float reach =
            std::abs (std::sin (angle)) * box.getWidth() * 0.5f + std::abs (std::cos (angle)) * box.getHeight() * 0.5f;
        print (text, font, polar (centre, radius + reach, angle), colour);
    }

    void drawPanelBody()
    {
        const auto bounds = juce::Rectangle<float> ((float) panel::width, (float) panel::height);

        // A vertical enamel gradient from panelTop at y 0 to panelBottom at the bottom edge.
        juce::ColourGradient enamel (panelTop, 0.0f, 0.0f, panelBottom, 0.0f, bounds.getHeight(), false);
        g.setGradientFill (enamel);
        g.fillRect (bounds);

        // The light from the upper left falls off gently across the panel.
        juce::ColourGradient falloff (juce::Colours::white.withAlpha (0.05f), 0.0f, 0.0f,
                                      juce::Colours::white.withAlpha (0.0f), 700.0f, 300.0f, true);
        g.setGradientFill (falloff);
        g.fillRect (bounds);

        // Folded panel edge: lit on top and left, shaded on the bottom and right.
        g.setColour (juce::Colours::white.withAlpha (0.16f));
        g.fillRect (0.0f, 0.0f, bounds.getWidth(), 1.0f);
        g.fillRect (0.0f, 0.0f, 1.0f, bounds.getHeight());
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRect (0.0f, bounds.getHeight() - 1.0f, bounds.getWidth(), 1.0f);
        g.fillRect (bounds.getWidth() - 1.0f, 0.0f, 1.0f, bounds.getHeight());
    }

    // The version plate: plain black so that the editor's grey version text reads on it.
    void drawVersionPlate()
    {
        // The plate reaches 2 px beyond the version text on the left and right and 2.5 px above
        // and below it.
        const auto plate = panel::versionText.toFloat().expanded (2.0f, 2.5f);
        drawRecess (g, plate, 2.0f, juce::Colour (0xff0d0e0d));
    }

    void drawLogo()
    {
        const auto area = panel::fhaButton.bounds.toFloat();
        const auto badge = area.reduced (0.5f);

        // An enamelled badge with a polished rim, fixed to the panel.
        fillSoftRoundedRect (g, badge.translated (1.4f, 2.0f), 5.0f, 2.0f, juce::Colours::black.withAlpha (0.65f));

        juce::ColourGradient rim (chrome (0.9f), badge.getTopLeft(), chrome (-0.7f), badge.getBottomRight(), false);
        rim.addColour (0.5, chrome (0.05f));
        g.setGradientFill (rim);
        g.fillRoundedRectangle (badge, 5.0f);

        // Insetting the field 2.2 px leaves that much chrome rim showing.
        const auto field = badge.reduced (2.2f);
        juce::ColourGradient enamel (juce::Colour (0xff1d1c1b), field.getTopLeft(), juce::Colour (0xff0c0c0b),
                                     field.getBottomRight(), false);
        g.setGradientFill (enamel);
        g.fillRoundedRectangle (field, 3.2f);

        // Maker line, wordmark, and a fine rule between.
        const float cx = field.getCentreX();
        const juce::Colour brass (0xffb8a77e);
        g.setColour (brass);
        g.fillPath (textPath ("K V O R", fonts.legend (6.2f, 0.12f), { cx, field.getY() + 6.0f }));

        const auto wordmarkFont = fonts.script (23.0f);
        // The wordmark is centred 8 px left of the field's centre, and the numeral's centre sits 8
        // px past the wordmark's right edge.
        const auto wordmark = textPath ("Vimbrel", wordmarkFont, { cx - 8.0f, field.getY() + 21.5f });
        const auto numeral =
            textPath ("2", fonts.script (23.0f), { wordmark.getBounds().getRight() + 8.0f, field.getY() + 21.5f });
        // Both shadows go down before the fills so the ink and amber cover all but the offset
        // edge.
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.fillPath (wordmark, juce::AffineTransform::translation (shadowOffset (0.7f)));
        g.fillPath (numeral, juce::AffineTransform::translation (shadowOffset (0.7f)));
        g.setColour (ink);
        g.fillPath (wordmark);
        g.setColour (juce::Colour (0xffd9a441));
        g.fillPath (numeral);

        g.setColour (brass.withAlpha (0.8f));
        // A 60 px rule centred on the field, 8.6 px above its bottom, between the wordmark and the
        // lower line.
        g.fillRect (juce::Rectangle<float> (cx - 30.0f, field.getBottom() - 8.6f, 60.0f, 0.5f));
        g.setColour (brass);
        g.fillPath (textPath ("DRUM ECHO", fonts.legend (5.6f, 0.16f), { cx, field.getBottom() - 4.6f }));
    }

    void drawNameplate()
    {
        // A small top view of the drum: the record head (amber) and the four playback heads spaced
        // 1 : 2 : 3 : 4 after it along the direction of rotation, and the unit's name beside it.
        const juce::Point<float> drum (584.0f, 62.0f);
        constexpr float drumRadius = 12.5f;

        g.setColour (ink);
        g.drawEllipse (juce::Rectangle<float> (drumRadius * 2.0f, drumRadius * 2.0f).withCentre (drum), 1.2f);
        g.fillEllipse (juce::Rectangle<float> (3.6f, 3.6f).withCentre (drum));

        juce::Path spin;
        const float spinRadius = drumRadius - 4.5f;
        // An arc from -20 to 130 degrees inside the rim; the arrowhead is rotated by the same end
        // angle and placed at that end of the arc.
        spin.addCentredArc (drum.x, drum.y, spinRadius, spinRadius, 0.0f, degrees (-20.0f), degrees (130.0f), true);
        g.strokePath (spin, juce::PathStrokeType (0.8f));
        juce::Path arrow;
        arrow.addTriangle (0.0f, -2.0f, 3.2f, 0.0f, 0.0f, 2.0f);
        g.fillPath (
            arrow,
            juce::AffineTransform::rotation (degrees (130.0f)).translated (polar (drum, spinRadius, degrees (130.0f))));

        // A 6 x 3.6 block centred on the origin, turned to the head's angle and placed 3.2 px
        // outside the drum's rim.
        auto head = [this, drum] (float angleDegrees, juce::Colour colour)
        {
            juce::Path block;
            block.addRoundedRectangle (-3.0f, -1.8f, 6.0f, 3.6f, 0.8f);
            const float angle = degrees (angleDegrees);
            g.setColour (colour);
            g.fillPath (block,
                        juce::AffineTransform::rotation (angle).translated (polar (drum, drumRadius + 3.2f, angle)));
        };

        // Playback heads sit 36 degrees per unit of ratio after the record head: -54, -17.28 (2.02
        // * 36 = 72.72 after), 18 and 54 degrees.
        constexpr float recordHead = -90.0f;
        constexpr float degreesPerSpacing = 36.0f;
        head (recordHead, juce::Colour (0xffd9a441));

        for (float ratio : { 1.0f, 2.02f, 3.0f, 4.0f })
            head (recordHead + degreesPerSpacing * ratio, ink);

        const float left = 612.0f;
        const auto titleFont = fonts.legend (15.0f, 0.2f);
        // The title is measured at the origin so it can be left-aligned at 612 by centring it half
        // its width to the right.
        const auto title = textPath ("MAGNETIC DRUM ECHO", titleFont, {});
        const float titleWidth = title.getBounds().getWidth();
        print ("MAGNETIC DRUM ECHO", titleFont, { left + titleWidth * 0.5f, 55.0f });

        g.setColour (juce::Colour (0xffd9a441));
        // An amber rule under the title, exactly as wide as the title's ink.
        g.fillRect (juce::Rectangle<float> (left, 64.5f, titleWidth, 1.0f));

        const auto subFont = fonts.legend (7.2f, 0.18f);
        // The separators are given as UTF-8 bytes, so the string is built through
        // CharPointer_UTF8.
        const juce::String sub (juce::CharPointer_UTF8 ("FOUR HEADS  \xc2\xb7  TWELVE PATTERNS  \xc2\xb7  SWELL"));
        const float subWidth = textBounds (sub, subFont, {}).getWidth();
        print (sub, subFont, { left + subWidth * 0.5f, 73.5f }, inkSoft);
    }

    void drawEffectButtonWell()
    {
        // One well spans all three effect buttons, inset 1 px horizontally and 2 px vertically
        // from their union.
        const auto bank = panel::btn1Button.bounds.getUnion (panel::btn3Button.bounds).toFloat();
        drawRecess (g, bank.reduced (1.0f, 2.0f), 4.0f, wellFill);

        const auto font = fonts.legend (7.4f, 0.08f);
        // The captions sit 7.5 px above the bank, at fixed x positions.
        const float y = bank.getY() - 7.5f;
        print ("STEREO FB 1", font, { 383.0f, y });
        print ("DOUBLE TIME", font, { 438.0f, y });
        print ("STEREO FB 2", font, { 493.0f, y });
    }

    void drawNumberedScale (juce::Rectangle<int> knob, int positions, const std::function<juce::String (int)>& label)
    {
        const auto centre = centreOf (knob);
        const auto font = fonts.legend (7.6f, 0.02f);

        for (int i = 0; i < positions; ++i)
        {
            // knobAngleDegrees spreads the positions over the knob's travel; each position gets
            // one tick and one radial label.
            const float angle = degrees (knobAngleDegrees (i, positions));
            drawTick (g, centre, angle, tickInner, tickOuter, 1.1f);
            printRadial (label (i), font, centre, labelGap, angle);
        }
    }

    void drawLevelScale (juce::Rectangle<int> knob)
    {
        // Eleven positions labelled 0 to 10.
        drawNumberedScale (knob, 11, [] (int i) { return juce::String (i); });
    }

    void drawToneScale()
    {
        const auto centre = centreOf (panel::toneSlider.bounds);

        for (int i = 0; i < 11; ++i)
        {
            const float angle = degrees (knobAngleDegrees (i, 11));
            const bool middle = i == 5;
            // The middle of eleven ticks (i = 5) is 2 px longer and heavier, to mark flat.
            drawTick (g, centre, angle, tickInner, middle ? tickOuter + 2.0f : tickOuter, middle ? 1.4f : 1.1f);
        }

        const auto font = fonts.legend (10.0f, 0.0f);
        // The minus-side glyph, given as UTF-8 bytes, sits at -150 degrees, the plus at 150
        // degrees, and the 0 at angle 0, 2 px further out.
        printRadial (juce::CharPointer_UTF8 ("\xe2\x80\x93"), font, centre, labelGap, degrees (-150.0f), ink);
        printRadial ("+", font, centre, labelGap, degrees (150.0f), ink);
        printRadial ("0", fonts.legend (7.6f, 0.0f), centre, labelGap + 2.0f, 0.0f);
    }

    void drawSelectionScale()
    {
        const auto centre = centreOf (panel::selectionSlider.bounds);
        const auto font = fonts.legend (6.8f, 0.06f);
        const char* names[] = { "ECHO", "REPEAT", "SWELL" };

        for (int i = 0; i < 3; ++i)
        {
            // Three switch positions from switchAngleDegrees, with longer and heavier ticks than
            // the knobs and labels pushed out 1.5 px more.
            const float angle = degrees (switchAngleDegrees (i));
            drawTick (g, centre, angle, tickInner, tickOuter + 1.5f, 1.6f);
            printRadial (names[i], font, centre, labelGap + 1.5f, angle);
        }
    }

    void drawKnobLegends()
    {
        const auto font = fonts.legend (9.0f, 0.1f);

        // Each under its control, in the word the window's readout names it by.
        for (const auto* control : { &panel::inputSlider, &panel::lengthSlider, &panel::volumeSlider, &panel::vuSlider,
                                     &panel::toneSlider, &panel::selectionSlider, &panel::delaySelectionSlider })
            print (control->word, font, { centreOf (control->bounds).x, knobLegendY });
    }

    void drawMagicEyeBezel()
    {
        const auto centre = centreOf (panel::vuSlider.bounds);
        constexpr float inner = 35.0f;
        constexpr float outer = 40.0f;
        auto disc = [centre] (float r) { return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre); };

        // The bezel's shadow is offset and drawn before the ring.
        fillSoftDisc (g, centre + shadowOffset (1.8f), outer, 2.5f, juce::Colours::black.withAlpha (0.7f));

        // Polished ring: its outer slope faces away from the lamp and is lit at the upper left,
        // its inner slope faces the lamp and is lit at the lower right.
        juce::ColourGradient outerSlope (chrome (0.95f), polar (centre, outer, degrees (-45.0f)), chrome (-0.8f),
                                         polar (centre, outer, degrees (135.0f)), false);
        outerSlope.addColour (0.5, chrome (0.05f));
        g.setGradientFill (outerSlope);
        g.fillEllipse (disc (outer));

        // The inner slope's gradient runs the opposite way, dark at -45 degrees and light at 135.
        juce::ColourGradient innerSlope (chrome (-0.7f), polar (centre, inner + 2.5f, degrees (-45.0f)), chrome (0.85f),
                                         polar (centre, inner + 2.5f, degrees (135.0f)), false);
        g.setGradientFill (innerSlope);
        // Filling discs of radius 40, then 37.3, then 35 leaves the outer slope from 37.3 to 40
        // and the inner slope from 35 to 37.3, around a near-black eye window.
        g.fillEllipse (disc (inner + 2.3f));

        g.setColour (juce::Colour (0xff050605));
        g.fillEllipse (disc (inner));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (disc (outer - 0.2f), 0.5f);
    }

    // The divider between the echo controls and the tempo row.
    void drawDivider()
    {
        // A dark line with a faint light line just below it, spanning x 24 to 852.
        const float y = 219.0f;
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRect (juce::Rectangle<float> (24.0f, y, 828.0f, 1.0f));
        g.setColour (juce::Colours::white.withAlpha (0.09f));
        g.fillRect (juce::Rectangle<float> (24.0f, y + 1.0f, 828.0f, 1.0f));
    }

    // A printed bracket over a group: title in the middle of a line whose ends turn down.
    void drawGroupBracket (const juce::String& title, float left, float right, float y, float drop)
    {
        const auto font = fonts.legend (7.6f, 0.14f);
        // The title is centred on the line's middle, and each half of the line stops 4 px short of
        // the title's ink.
        const auto box = textBounds (title, font, { (left + right) * 0.5f, y });
        const float gap = 4.0f;

        g.setColour (inkSoft);
        g.fillRect (juce::Rectangle<float> (left, y - 0.4f, box.getX() - gap - left, 0.8f));
        g.fillRect (juce::Rectangle<float> (box.getRight() + gap, y - 0.4f, right - box.getRight() - gap, 0.8f));
        // Each end of the line turns down by drop px.
        g.fillRect (juce::Rectangle<float> (left, y - 0.4f, 0.8f, drop));
        g.fillRect (juce::Rectangle<float> (right - 0.8f, y - 0.4f, 0.8f, drop));
        print (title, font, { (left + right) * 0.5f, y });
    }

    void drawTempoSourceKeys()
    {
        // Each tempo key sits in its own recess, 1.5 px larger than the key.
        for (auto key : { panel::btnclassicButton.bounds, panel::btnhostButton.bounds, panel::btnmanualButton.bounds })
            drawRecess (g, key.toFloat().expanded (1.5f), 3.0f, wellFill);

        const auto keys = panel::btnclassicButton.bounds.getUnion (panel::btnmanualButton.bounds).toFloat();
        drawGroupBracket ("TEMPO SOURCE", keys.getX() - 1.0f, keys.getRight() + 1.0f, 250.0f, 6.0f);
    }

    void drawBeatKeys()
    {
        const auto keys = panel::btn58Button.bounds.getUnion (panel::btn88Button.bounds).toFloat();
        // All four beat keys share one recess.
        drawRecess (g, keys.expanded (1.5f), 3.0f, wellFill);
        drawGroupBracket ("BEAT", keys.getX() - 1.0f, keys.getRight() + 1.0f, 250.0f, 6.0f);
    }

    void drawFaderSlot()
    {
        const auto fader = panel::bpmSlider.bounds.toFloat();
        const float midY = fader.getCentreY();
        // The slot's ends are the thumb positions at the lowest and highest tempo.
        const float start = faderThumbX (faderMinBpm);
        const float end = faderThumbX (faderMaxBpm);

        // A shallow plate recess with the slot cut into it; the handle rides over the slot.
        drawRecess (g, juce::Rectangle<float> (start - 18.0f, midY - 12.0f, end - start + 36.0f, 24.0f), 3.0f,
                    juce::Colour (0xff202221));
        drawRecess (g, juce::Rectangle<float> (start - 6.0f, midY - 2.5f, end - start + 12.0f, 5.0f), 2.5f,
                    juce::Colour (0xff040404));

        // The scale: a tick every 10 BPM, numbered every 20, each under a position the handle's
        // index line can take.
        const auto font = fonts.legend (7.0f, 0.0f);
        const float tickBottom = fader.getY() - 2.0f;

        // Seventeen ticks from 40 to 200, all ending 2 px above the fader. The nine at multiples
        // of 20 are 5 px tall and numbered 10.5 px above that line; the rest are 3 px tall.
        for (int bpm = 40; bpm <= 200; bpm += 10)
        {
            const float x = faderThumbX ((float) bpm);
            const bool major = bpm % 20 == 0;
            g.setColour (ink);
            g.fillRect (
                juce::Rectangle<float> (x - 0.5f, tickBottom - (major ? 5.0f : 3.0f), 1.0f, major ? 5.0f : 3.0f));

            if (major)
                print (juce::String (bpm), font, { x, tickBottom - 10.5f }, inkSoft);
        }

        // The fader's bracket sits lower than the others, at y 229 with a 4 px drop, so it clears
        // the numbers.
        drawGroupBracket (juce::String (panel::bpmSlider.word) + "  BPM", start - 6.0f, end + 6.0f, 229.0f, 4.0f);
    }

    // The tempo readout: the editor draws its labels here, so it is left as a plain dark window.
    void drawTempoReadout()
    {
        const auto window = panel::tempoWindow.toFloat();
        drawRecess (g, window, 3.0f, juce::Colour (0xff050505));
        drawGroupBracket ("TEMPO", window.getX(), window.getRight(), 250.0f, 6.0f);
    }
};

// Every printed legend must stand free: apart from the other legends, and clear of every place
// where a control, the version text or the tempo labels are drawn over the panel.
juce::StringArray checkLegends (const std::vector<PrintedLegend>& legends)
{
    // A zone is a rectangle, or a disc when radius is positive.
    struct Zone
    {
        juce::String name;
        juce::Rectangle<float> box;
        float radius; // > 0: a disc of this radius around the box's centre
    };

    std::vector<Zone> zones;
    auto disc = [&zones] (const char* name, juce::Rectangle<int> bounds, float radius) {
        zones.push_back ({ name, bounds.toFloat(), radius });
    };
    auto box = [&zones] (const char* name, juce::Rectangle<float> bounds) { zones.push_back ({ name, bounds, 0.0f }); };

    // A knob's zone reaches 0.5 px past its pointer tip.
    const float knobReach = knobPointerTipRadius + 0.5f;
    disc ("input knob", panel::inputSlider.bounds, knobReach);
    disc ("length knob", panel::lengthSlider.bounds, knobReach);
    disc ("volume knob", panel::volumeSlider.bounds, knobReach);
    disc ("tone knob", panel::toneSlider.bounds, knobReach);
    disc ("mode switch", panel::selectionSlider.bounds, knobReach);
    disc ("head selector", panel::delaySelectionSlider.bounds, knobReach);
    // The magic eye's zone is a disc filling the width of its bounds.
    disc ("magic eye", panel::vuSlider.bounds, (float) panel::vuSlider.bounds.getWidth() * 0.5f);
    box ("effect buttons", panel::btn1Button.bounds.getUnion (panel::btn3Button.bounds).toFloat());
    box ("tempo keys", panel::btnclassicButton.bounds.getUnion (panel::btnmanualButton.bounds).toFloat());
    box ("beat keys", panel::btn58Button.bounds.getUnion (panel::btn88Button.bounds).toFloat());
    // The fader's zone runs from 13.5 px before the lowest thumb position to 13.5 px past the
    // highest, over the slider's full height.
    box ("fader travel", { faderThumbX (faderMinBpm) - 13.5f, (float) panel::bpmSlider.bounds.getY(),
                           faderThumbX (faderMaxBpm) - faderThumbX (faderMinBpm) + 27.0f,
                           (float) panel::bpmSlider.bounds.getHeight() });
    box ("logo", panel::fhaButton.bounds.toFloat());
    box ("version text", panel::versionText.toFloat());
    box ("tempo readout", panel::tempoWindow.getUnion (panel::tempoValueLabel).toFloat());

    // For a disc zone, the disc's centre is clamped into the rectangle to find the rectangle's
    // nearest point. For example, a centre of (100, 100) with radius 20 against a box spanning x
    // 115 to 140 and y 90 to 110 gives the point (115, 100), at distance 15, so it hits.
    auto hits = [] (const Zone& zone, juce::Rectangle<float> r)
    {
        if (zone.radius <= 0.0f)
            return zone.box.intersects (r);

        const auto centre = zone.box.getCentre();
        const juce::Point<float> nearest (juce::jlimit (r.getX(), r.getRight(), centre.x),
                                          juce::jlimit (r.getY(), r.getBottom(), centre.y));
        return nearest.getDistanceFrom (centre) < zone.radius;
    };

    juce::StringArray problems;

    for (size_t i = 0; i < legends.size(); ++i)
    {
        const auto inked = legends[i].bounds;

        // The whole inked box must lie inside the panel.
        if (! juce::Rectangle<float> ((float) panel::width, (float) panel::height).contains (inked))
            problems.add ("legend \"" + legends[i].text + "\" runs off the panel");

        for (const auto& zone : zones)
            if (hits (zone, inked))
                problems.add ("legend \"" + legends[i].text + "\" lies under the " + zone.name);

        // Starting j after i reports each overlapping pair once.
        for (size_t j = i + 1; j < legends.size(); ++j)
            if (inked.intersects (legends[j].bounds))
                problems.add ("legends \"" + legends[i].text + "\" and \"" + legends[j].text + "\" overlap");
    }

    return problems;
}
} // namespace

// Appends to layoutProblems without clearing it; an empty addition means every legend stands free.
juce::Image drawPanel (int scale, const Fonts& fonts, juce::StringArray& layoutProblems)
{
    std::vector<PrintedLegend> legends;

    auto panel = render (scale, panel::width, panel::height, false,
                         [&fonts, &legends] (juce::Graphics& g)
                         {
                             PanelPainter painter (g, fonts);
                             painter.paint();
                             // Copies the records out before the painter goes out of scope with
                             // the lambda.
                             legends = painter.legends;
                         });

    // The grain is added after painting, so it lies over everything, legends included.
    addGrain (panel, panel.getBounds(), 0.012f, 0x70616e656c);
    // The check uses the recorded bounds, not pixels, so the grain cannot affect it.
    layoutProblems.addArray (checkLegends (legends));
    return panel;
}
} // namespace artwork
