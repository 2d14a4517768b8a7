// The playing options as a player meets them in the window: the "Playing" section of the logo's
// menu, and the mouse's velocity taken from where on a bar it strikes.

#include "editor/LumenharpAudioProcessorEditor.h"
#include "editor/MouseStrike.h"
#include "editor/PlayingMenu.h"
#include "parameters/PlayingOptionValues.h"

#include "PointerEvents.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Editor = LumenharpAudioProcessorEditor;
using lumenharp::playing::Option;

// An entry as the user reads it: its text, its tick, and for a sub-menu its entries.
struct Entry
{
    // For an entry whose text carries its value, such as "Range: 13 bars", this changes with the
    // option, so the tests look entries up by the start of the text.
    std::string text;
    bool ticked;
    std::vector<Entry> subMenu;
    // The number the menu reports when the entry is picked; choose() passes it on unchanged.
    int itemId;
};

// Takes a snapshot, calling itself for each sub-menu so that nested entries keep their own list.
// Separators are dropped; headings such as "Playing" stay.
std::vector<Entry> entriesOf(const juce::PopupMenu& menu)
{
    std::vector<Entry> shown;
    // The iterator starts before the first item, so next() has to succeed before getItem() may be
    // called.
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
    {
        const auto& entry = item.getItem();
        if (entry.isSeparator)
            continue;
        shown.push_back({ entry.text.toStdString(), entry.isTicked,
                          entry.subMenu != nullptr ? entriesOf(*entry.subMenu) : std::vector<Entry> {}, entry.itemID });
    }
    return shown;
}

// Returns the first entry whose text begins with startOfText, or null. The pointer leads into the
// vector passed in, so it is valid just as long as that vector is.
const Entry* find(const std::vector<Entry>& entries, const std::string& startOfText)
{
    for (const auto& entry : entries)
        if (entry.text.rfind(startOfText, 0) == 0)
            return &entry;
    return nullptr;
}

// Looks at one level of the menu; ticks inside a sub-menu need a call with that entry's subMenu.
std::vector<std::string> ticked(const std::vector<Entry>& entries)
{
    std::vector<std::string> texts;
    for (const auto& entry : entries)
        if (entry.ticked)
            texts.push_back(entry.text);
    return texts;
}

class PlayingMenu : public ::testing::Test
{
protected:
    // Chooses the entry as a click on it does: the menu hands its id to the window.
    void choose(const Entry* entry)
    {
        // A fatal assertion returns from choose() alone: the null entry is not dereferenced, but
        // the calling test runs on.
        ASSERT_NE(entry, nullptr);
        Editor::skinMenuChosen(editor.get(), entry->itemId);
    }
    // Builds the menu afresh on each call, so a list taken before a choice still shows the old
    // ticks and values.
    std::vector<Entry> menu() { return entriesOf(editor->createLogoMenu()); }
    // Reads the values straight from the synth, so a choice is checked apart from what the menu
    // says about it.
    const lumenharp::playing::SharedOptions& options() const { return processor.synth.playingOptions; }

    // Members are built in this order and destroyed in reverse: the home exists before the
    // processor, and the editor, which is built on the processor, goes first.
    lumenharp::testing::TemporaryHome temporaryHome;
    LumenharpAudioProcessor processor;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor);
};

TEST_F(PlayingMenu, ListsTheSkinsFirstThenEveryOptionWithItsValue)
{
    const auto shown = menu();
    std::vector<std::string> texts;
    for (const auto& entry : shown)
        texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<std::string> { "Set Cosmic as Default", "Set Wooden as Default", "Playing", "Let ring",
                                                 "Strikes that differ", "Velocity shapes the tone: 0",
                                                 "Velocity from the mouse", "Range: 13 bars",
                                                 "Reference pitch (A4): 440 Hz", "Load scale...", "Clear scale",
                                                 "Equal temperament" }));
    // The single tick also proves that the on/off options, let ring among them, start switched
    // off.
    EXPECT_EQ(ticked(shown), std::vector<std::string> { "Set Cosmic as Default" });

    EXPECT_EQ(ticked(find(shown, "Velocity shapes")->subMenu), std::vector<std::string> { "0" });
    EXPECT_EQ(find(shown, "Velocity shapes")->subMenu.size(), 5u);
    EXPECT_EQ(ticked(find(shown, "Range")->subMenu), std::vector<std::string> { "13 bars" });
    const auto& pitches = find(shown, "Reference pitch")->subMenu;
    // Fatal, because front() and back() on an empty list would be undefined.
    ASSERT_EQ(pitches.size(), 11u);
    EXPECT_EQ(pitches.front().text, "415 Hz");
    EXPECT_EQ(pitches.back().text, "466 Hz");
    EXPECT_EQ(ticked(pitches), std::vector<std::string> { "440 Hz" });
}

TEST_F(PlayingMenu, ChoosingAnEntrySetsTheOptionAndTheMenuShowsIt)
{
    // The temporary list from menu() lives to the end of the full statement, so the entry found in
    // it is still valid while choose() runs.
    choose(find(menu(), "Let ring"));
    EXPECT_TRUE(options().isOn(Option::letRing));
    EXPECT_TRUE(find(menu(), "Let ring")->ticked);

    choose(find(find(menu(), "Velocity shapes")->subMenu, "0.75"));
    // 0.75 has an exact binary form, as do 1 and 442 below, so plain equality is enough for these
    // floats.
    EXPECT_EQ(options().get(Option::velocityTone), 0.75f);
    EXPECT_NE(find(menu(), "Velocity shapes the tone: 0.75"), nullptr);

    choose(find(find(menu(), "Range")->subMenu, "concert"));
    EXPECT_EQ(options().get(Option::range), 1.0f);
    EXPECT_NE(find(menu(), "Range: concert"), nullptr);

    choose(find(find(menu(), "Reference pitch")->subMenu, "442 Hz"));
    EXPECT_EQ(options().get(Option::referencePitch), 442.0f);
    EXPECT_EQ(ticked(find(menu(), "Reference pitch (A4): 442 Hz")->subMenu), std::vector<std::string> { "442 Hz" });

    // Ticked again, let ring goes off; the skin was never touched.
    choose(find(menu(), "Let ring"));
    EXPECT_FALSE(options().isOn(Option::letRing));
    // Skin and playing choices arrive through the same skinMenuChosen(), so this shows that no
    // playing id was taken for a skin, and the next line that no skin setting was written.
    EXPECT_EQ(editor->currentSkin, Skin::cosmic);
    EXPECT_FALSE(lumenharp::skinsettings::skinSettingsFile().exists());
}

TEST_F(PlayingMenu, AValueSetElsewhereShowsInTheEntryWithNothingTicked)
{
    processor.synth.playingOptions.set(Option::referencePitch, 441.5f);
    // Kept in a local because entry points into it and is used over several statements.
    const auto shown = menu();
    const auto* entry = find(shown, "Reference pitch");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text, "Reference pitch (A4): 441.5 Hz");
    // No neighbouring pitch, such as 440 or 442 Hz, is ticked as the nearest match; the exact
    // value shows in the parent entry's text.
    EXPECT_TRUE(ticked(entry->subMenu).empty());
}

TEST_F(PlayingMenu, AChoiceArrivingAfterTheWindowClosedChangesNothing)
{
    // The id is copied out while the window still exists, as nothing can be asked of the menu
    // afterwards.
    const auto id = find(menu(), "Let ring")->itemId;
    const juce::Component::SafePointer<Editor> menuTarget(editor.get());
    // Deleting the component turns the SafePointer null, so the call below gets an empty target.
    // The processor outlives the editor, so its options can still be read.
    editor.reset();
    Editor::skinMenuChosen(menuTarget, id);
    EXPECT_FALSE(options().isOn(Option::letRing));
}

TEST(PlayingMenuIds, ItemsOutsideTheSectionSetNothing)
{
    lumenharp::playing::SharedOptions options;
    // A dismissed JUCE menu reports 0. The ids made with itemIdOf lie past an option's last
    // choice: velocityTone offers five values, positions 0 to 4, so 5 is the first one outside.
    for (const auto id : { 0, 1, 2, 99, lumenharp::playingmenu::itemIdOf(Option::letRing, 1),
                           lumenharp::playingmenu::itemIdOf(Option::velocityTone, 5),
                           lumenharp::playingmenu::itemIdOf(Option::referencePitch, 31), 100000 })
        EXPECT_FALSE(lumenharp::playingmenu::choose(options, id)) << id;
    // A false result alone would not prove that nothing was stored, so every option is compared
    // with its default.
    for (int i = 0; i < lumenharp::playing::numOptions; ++i)
        EXPECT_TRUE(options.isDefault(lumenharp::playing::optionAt(i)));
}

// ---- velocity from the mouse ----------------------------------------------------------------

struct CurveCase
{
    // Position as a fraction of the bar's length: 0 and 1 are the ends, 0.5 the centre.
    float along;
    float velocity;
};

TEST(MouseVelocityCurve, RisesSmoothlyFromTheEndsToTheCentre)
{
    // The figures fit 0.3 + 0.7 * sin²(pi * along). At 0.1 the squared sine is about 0.0955, which
    // gives 0.367; at 0.25 it is 0.5, which gives 0.65.
    const CurveCase cases[] = { { 0.0f, 0.3f }, { 0.1f, 0.367f }, { 0.25f, 0.65f }, { 0.4f, 0.933f },
                                { 0.5f, 1.0f }, { 0.75f, 0.65f }, { 1.0f, 0.3f },  { -1.0f, 0.3f } };
    for (const auto& c : cases)
        EXPECT_NEAR(lumenharp::strike::velocityAlongBar(c.along), c.velocity, 0.001f) << c.along;
    // Rising all the way to the centre, and symmetric.
    for (int step = 0; step < 50; ++step)
    {
        // The last step is 0.49, whose neighbour 0.50 is the peak, so the strict comparison below
        // is never made on the falling half.
        const auto t = static_cast<float>(step) / 100.0f;
        EXPECT_LT(lumenharp::strike::velocityAlongBar(t), lumenharp::strike::velocityAlongBar(t + 0.01f)) << t;
        // A tolerance is needed because 1 - t is rounded in float and need not mirror t exactly.
        EXPECT_NEAR(lumenharp::strike::velocityAlongBar(t), lumenharp::strike::velocityAlongBar(1.0f - t), 1.0e-5f);
    }
}

class MouseVelocity : public ::testing::Test
{
protected:
    // The block size matches the 256-sample buffer that noteOns() hands to processBlock().
    void SetUp() override { processor.prepareToPlay(48000.0, 256); }

    // The note-ons a gesture sends, as "<note> <velocity byte>".
    std::vector<std::string> noteOns()
    {
        // Runs one block with an empty MIDI buffer, so whatever it holds afterwards came from the
        // processor. Strikes made since the previous call come out together, and a second call
        // does not repeat them.
        juce::AudioBuffer<float> audio(2, 256);
        juce::MidiBuffer midi;
        processor.processBlock(audio, midi);
        std::vector<std::string> sent;
        for (const auto metadata : midi)
            if (metadata.getMessage().isNoteOn())
                sent.push_back(std::to_string(metadata.getMessage().getNoteNumber()) + " "
                               + std::to_string(metadata.getMessage().getVelocity()));
        return sent;
    }

    // A point a fraction of the way down bar `index`.
    juce::Point<int> onBar(int index, float along) const
    {
        const auto& bar = editor->barAreas[static_cast<size_t>(index)];
        // toInt() cuts off the fraction, so the point can lie up to a pixel above the height asked
        // for.
        return juce::Point<float>(bar.getCentreX(), bar.getY() + along * bar.getHeight()).toInt();
    }

    void press(juce::Point<int> at)
    {
        editor->mouseDown(lumenharp::testing::pointerEvent(mouse(), *editor, at, juce::ModifierKeys::leftButtonModifier, false));
    }
    void drag(juce::Point<int> at)
    {
        editor->mouseDrag(lumenharp::testing::pointerEvent(mouse(), *editor, at, juce::ModifierKeys::leftButtonModifier, true));
    }
    void release(juce::Point<int> at)
    {
        editor->mouseUp(lumenharp::testing::pointerEvent(mouse(), *editor, at, {}, false));
    }
    static juce::MouseInputSource mouse() { return juce::Desktop::getInstance().getMainMouseSource(); }

    // The velocity byte the framework sends for a velocity.
    static std::string byte(float velocity) { return std::to_string(juce::MidiMessage::floatValueToMidiByte(velocity)); }

    lumenharp::testing::TemporaryHome temporaryHome;
    LumenharpAudioProcessor processor;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor);
};

TEST_F(MouseVelocity, OffByDefaultEveryStrikeIsAtTheFixedVelocity)
{
    // onBar() measures along the height, which is the bar's long side just when bars stand
    // upright.
    ASSERT_GT(editor->barAreas[0].getHeight(), editor->barAreas[0].getWidth()) << "bars stand upright";
    press(onBar(0, 0.05f));
    release(onBar(0, 0.05f));
    press(onBar(1, 0.5f));
    release(onBar(1, 0.5f));
    // On the curve, 0.05 would give about byte 40 and the centre 127; equal bytes show that
    // position is ignored while the option is off.
    EXPECT_EQ(noteOns(), (std::vector<std::string> { "60 117", "62 117" }));
}

TEST_F(MouseVelocity, FollowsWhereOnTheBarThePointerLandsAndWhereAGlissandoCrossesEachBar)
{
    processor.synth.playingOptions.set(Option::mouseVelocity, 1.0f);
    const auto velocityAt = [this](int bar, float along) {
        const auto& area = editor->barAreas[static_cast<size_t>(bar)];
        // Works back from the whole pixel really struck. For a bar 200 high starting at 10.5, a
        // request for 0.25 gives 60.5, cut to 60, which is 0.2475 along; expecting 0.25 itself
        // could miss by a byte.
        const auto y = static_cast<float>(onBar(bar, along).y);
        return byte(lumenharp::strike::velocityAlongBar((y - area.getY()) / area.getHeight()));
    };

    // The centre, near an end, a quarter of the way.
    for (const auto along : { 0.5f, 0.03f, 0.25f })
    {
        press(onBar(5, along));
        release(onBar(5, along));
    }
    // Stored before comparing, since this call uses up the three strikes and leaves the next block
    // for the glissando.
    const auto struck = noteOns();
    EXPECT_EQ(struck, (std::vector<std::string> { "69 " + velocityAt(5, 0.5f), "69 " + velocityAt(5, 0.03f),
                                                  "69 " + velocityAt(5, 0.25f) }));
    EXPECT_EQ(velocityAt(5, 0.5f), "127");
    // An absolute bound, independent of the pixel arithmetic above: 0.03 along gives a velocity
    // near 0.306, about byte 39, against 38 at the very end.
    EXPECT_LE(std::stoi(velocityAt(5, 0.03f)), 40);

    // A glissando down and across: each bar at the height where the pointer crosses into it.
    press(onBar(0, 0.2f));
    // The button stays down from the press on bar 0, so entering a new bar is what strikes it.
    drag(onBar(1, 0.35f));
    drag(onBar(2, 0.5f));
    drag(onBar(3, 0.9f));
    release(onBar(3, 0.9f));
    // One note per bar, each with its own height's velocity; had the press height been kept, all
    // four bytes would be equal. The release, at the last drag's point, adds no note.
    EXPECT_EQ(noteOns(), (std::vector<std::string> { "60 " + velocityAt(0, 0.2f), "62 " + velocityAt(1, 0.35f),
                                                     "64 " + velocityAt(2, 0.5f), "66 " + velocityAt(3, 0.9f) }));
}
} // namespace
