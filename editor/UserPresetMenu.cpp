// The user's own presets in the preset selector: listed below the seven factory presets and a
// separator, saved, renamed and deleted from the same list.

#include "editor/LumenharpAudioProcessorEditor.h"

#include "editor/FactoryPresets.h"
#include "editor/UserPresets.h"

#include <cmath>

namespace
{
namespace userpresets = lumenharp::userpresets;

// The action entries at the end of the list.
constexpr int saveItem = PresetSelector::firstActionId;
constexpr int renameItem = PresetSelector::firstActionId + 1;
constexpr int deleteItem = PresetSelector::firstActionId + 2;

// Asks for a name in a small window of its own; `answered` gets it unless the user cancels.
void askForName(juce::Component& window, const juce::String& title, const juce::String& question,
                const juce::String& initial, std::function<void(const juce::String&)> answered)
{
    // No owner keeps this pointer: the true passed last to enterModalState has the modal manager
    // delete the window once it is dismissed. The callback runs before that deletion, which is why
    // it can still read the text editor through `asking`.
    auto* asking = new juce::AlertWindow(title, question, juce::MessageBoxIconType::NoIcon, &window);
    asking->addTextEditor("name", initial);
    // Return answers 1 and Escape 0; the callback acts on 1 alone, so cancelling never reaches
    // `answered`. The text is trimmed but may be empty, and judging the name is left to the
    // methods that receive it.
    asking->addButton("OK", 1, juce::KeyPress(juce::KeyPress::returnKey));
    asking->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));
    asking->enterModalState(true, juce::ModalCallbackFunction::create([asking, answered = std::move(answered)](int result) {
        if (result == 1)
            answered(asking->getTextEditorContents("name").trim());
    }), true);
}
} // namespace

// The inverse of the subtraction in shownUserPreset: the item for userPresetNames[2] has the id
// firstUserPresetItemId + 2. An id is only good until the next refreshUserPresets, which numbers
// the list afresh.
int LumenharpAudioProcessorEditor::userPresetItemId(int index)
{
    return firstUserPresetItemId + index;
}

// Empty when a factory preset or nothing is selected, since the subtraction then gives a negative
// index. The menu hooks use that emptiness as their test for whether there is a preset to rename
// or delete.
juce::String LumenharpAudioProcessorEditor::shownUserPreset() const
{
    const auto index = presetBox.getSelectedId() - firstUserPresetItemId;
    return index >= 0 && index < userPresetNames.size() ? userPresetNames[index] : juce::String();
}

// Has to run before any of the save, load, rename and delete methods, which call tellUser without
// checking that it is set. The list is filled last, once the hooks are in place.
void LumenharpAudioProcessorEditor::setUpUserPresets()
{
    tellUser = [this](const juce::String& title, const juce::String& message) {
        juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                         .withIconType(juce::MessageBoxIconType::WarningIcon)
                                         .withTitle(title)
                                         .withMessage(message)
                                         .withButton("OK")
                                         .withAssociatedComponent(this),
                                     nullptr);
    };
    // The shown preset is looked up each time the hook runs, so the entries carry its present
    // name. Without one, Rename and Delete stay in the list but are disabled.
    presetBox.addActions = [this](juce::PopupMenu& list) {
        const auto own = shownUserPreset();
        list.addSeparator();
        list.addItem(saveItem, "Save preset...");
        list.addItem(renameItem, own.isEmpty() ? juce::String("Rename preset...") : "Rename \"" + own + "\"...", own.isNotEmpty());
        list.addItem(deleteItem, own.isEmpty() ? juce::String("Delete preset...") : "Delete \"" + own + "\"...", own.isNotEmpty());
    };
    // `own` is copied into the callbacks, so the answer applies to the preset the question named
    // even if the selection changes meanwhile. The questions are asynchronous and the editor may
    // be closed before the answer, hence the SafePointer.
    presetBox.onAction = [this](int itemId) {
        const auto own = shownUserPreset();
        if (itemId == saveItem)
            askForName(*this, "Save preset", "A name for the preset:", own, [editor = SafePointer(this)](const juce::String& name) {
                if (editor != nullptr)
                    editor->saveUserPreset(name);
            });
        else if (itemId == renameItem && own.isNotEmpty())
            askForName(*this, "Rename preset", "A new name for \"" + own + "\":", own,
                       [editor = SafePointer(this), own](const juce::String& name) {
                           if (editor != nullptr)
                               editor->renameUserPreset(own, name);
                       });
        else if (itemId == deleteItem && own.isNotEmpty())
            juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                             .withIconType(juce::MessageBoxIconType::QuestionIcon)
                                             .withTitle("Delete preset")
                                             .withMessage("Delete the preset \"" + own + "\"? Its file goes for good.")
                                             .withButton("Delete")
                                             .withButton("Cancel")
                                             .withAssociatedComponent(this),
                                         [editor = SafePointer(this), own](int answer) {
                                             if (editor != nullptr && answer == 1)
                                                 editor->deleteUserPreset(own);
                                         });
    };
    refreshUserPresets();
}

void LumenharpAudioProcessorEditor::refreshUserPresets(const juce::String& toShow)
{
    // Read before the box is cleared, which loses the selection. A selected user preset gives 0
    // here, so a refresh that finds no `toShow` then leaves nothing selected; callers that want an
    // entry shown select it afterwards.
    const auto shownFactoryId = presetBox.getSelectedId() < firstUserPresetItemId ? presetBox.getSelectedId() : 0;
    userPresetNames = lumenharp::userpresets::names();

    // The factory presets stay first, with their ids, exactly as without presets of one's own.
    presetBox.clear(juce::dontSendNotification);
    // Ids count from 1 because 0 means no selection in a ComboBox; shownPresetIsEdited takes the 1
    // off again to index the presets.
    presetBox.addItemList(lumenharp::presets::names(), 1);
    if (! userPresetNames.isEmpty())
    {
        presetBox.addSeparator();
        for (int i = 0; i < userPresetNames.size(); ++i)
            presetBox.addItem(userPresetNames[i], userPresetItemId(i));
    }

    const auto own = userPresetNames.indexOf(toShow);
    // Silent, because only the display is being brought up to date: a notification would look like
    // the user choosing a preset.
    presetBox.setSelectedId(own >= 0 ? userPresetItemId(own) : shownFactoryId, juce::dontSendNotification);
}

// The name is checked before anything is written, and on either failure the list, the selection
// and the remembered values stay as they were.
bool LumenharpAudioProcessorEditor::saveUserPreset(const juce::String& name)
{
    if (const auto problem = lumenharp::userpresets::problemWithName(name); problem.isNotEmpty())
    {
        tellUser("Preset not saved", problem);
        return false;
    }
    if (! lumenharp::userpresets::save(name, processorRef))
    {
        tellUser("Preset not saved", "The file " + lumenharp::userpresets::fileFor(name).getFullPathName() + " could not be written.");
        return false;
    }
    refreshUserPresets(name.trim());
    // The values just saved become the baseline for shownPresetIsEdited, so the preset counts as
    // unedited until a parameter moves.
    userPresetValues = currentValues();
    return true;
}

// An empty `problem` means success. Otherwise the user is told, the list is read again and the
// selector goes back to the processor's factory preset.
bool LumenharpAudioProcessorEditor::loadUserPreset(const juce::String& name)
{
    const auto problem = lumenharp::userpresets::load(name, processorRef);
    // What the processor's preset is now is no news for the selector, which shows the user's.
    followedPresetId = lumenharp::presets::selectorIdFor(processorRef.factoryPresetIndex.load());
    if (problem.isNotEmpty())
    {
        tellUser("Preset not loaded", problem + " Nothing was changed.");
        refreshUserPresets();
        presetBox.setSelectedId(followedPresetId, juce::dontSendNotification);
        return false;
    }
    updateValueLabels();
    // Taken from the parameters after loading, not from the file, so that later comparisons are
    // with what the parameters really held.
    userPresetValues = currentValues();
    return true;
}

// Plain values in each parameter's own unit, not 0 to 1, in the order of parameters::table. An
// identifier the state doesn't know leaves its entry at 0.
std::array<float, lumenharp::parameters::numParameters> LumenharpAudioProcessorEditor::currentValues() const
{
    std::array<float, lumenharp::parameters::numParameters> values {};
    for (size_t i = 0; i < values.size(); ++i)
        if (const auto* value = processorRef.apvts.getRawParameterValue(lumenharp::parameters::table[i].identifier))
            values[i] = value->load();
    return values;
}

// Compares the parameters with the baseline of the selected entry: userPresetValues for a user
// preset, the built-in figures for a factory one. With nothing selected there is no baseline and
// the answer is false.
bool LumenharpAudioProcessorEditor::shownPresetIsEdited() const
{
    const auto shownId = presetBox.getSelectedId();
    std::array<float, lumenharp::parameters::numParameters> chosen {};
    if (shownId >= firstUserPresetItemId)
        chosen = userPresetValues;
    else if (shownId >= 1 && shownId <= lumenharp::presets::numPresets)
    {
        const auto& preset = lumenharp::presets::presets[static_cast<size_t>(shownId - 1)];
        // Matched by position, so this order must be that of parameters::table. A parameter added
        // there needs its value here too, or its entry is silently 0.
        chosen = { preset.velocitySensitivity, preset.dynamics, preset.timbre, preset.brightness, preset.malletHardness,
                   preset.damping, preset.reverbMix, preset.delayTime, preset.stereoSpread };
    }
    else
        return false;

    const auto now = currentValues();
    // Half a step of tolerance absorbs rounding: with an interval of 0.01, a difference of 0.004
    // is no edit and one of 0.006 is.
    for (size_t i = 0; i < now.size(); ++i)
        if (std::abs(now[i] - chosen[i]) > lumenharp::parameters::table[i].interval / 2.0f)
            return true;
    return false;
}

// userPresetValues is left alone: a new name changes no values, so edits made before renaming
// still count as edits.
bool LumenharpAudioProcessorEditor::renameUserPreset(const juce::String& from, const juce::String& to)
{
    if (const auto problem = lumenharp::userpresets::problemWithName(to); problem.isNotEmpty())
    {
        tellUser("Preset not renamed", problem);
        return false;
    }
    if (! lumenharp::userpresets::rename(from, to))
    {
        tellUser("Preset not renamed", "There is a preset called \"" + to.trim() + "\" already, or the file could not be renamed.");
        return false;
    }
    refreshUserPresets(to.trim());
    return true;
}

bool LumenharpAudioProcessorEditor::deleteUserPreset(const juce::String& name)
{
    const auto deleted = lumenharp::userpresets::remove(name);
    if (! deleted)
        tellUser("Preset not deleted", "The file " + lumenharp::userpresets::fileFor(name).getFullPathName() + " could not be deleted.");
    refreshUserPresets();
    // After the refresh, which leaves nothing selected when a user preset was shown. This happens
    // whether or not the file went, and no parameter is set here.
    presetBox.setSelectedId(followedPresetId, juce::dontSendNotification);
    return deleted;
}
