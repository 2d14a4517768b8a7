/*
 * Adds the scale entries to a menu and loads the files chosen through them into the shared tuning.
 * The load entry opens an asynchronous file chooser, whose results go to loadScaleFiles; that
 * sorts the files, reads their text and hands it to the tuning reader. Problems travel back as
 * text for the user, and an empty optional means success. The menu actions and the chooser hold
 * the tuning by reference, so it must outlive them.
 */
#include "editor/ScaleMenu.h"

#include "tuning/TuningConstants.h"

#include <memory>

namespace lumenharp::scalemenu
{
namespace
{
const char* const scalePattern = "*.scl;*.kbm";

// The file's text, or the message that says why it cannot be had.
std::optional<std::string> readText(const juce::File& file, juce::String& problem)
{
    // The size is checked before loading, so an oversized file is never brought into memory.
    if (file.getSize() > static_cast<juce::int64>(tuning::largestTextBytes))
    {
        problem = file.getFileName() + " is larger than " + juce::String(tuning::largestTextBytes / 1024)
                  + " KB, far more than any scale.";
        return std::nullopt;
    }
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes))
    {
        problem = file.getFileName() + " cannot be read.";
        return std::nullopt;
    }
    // The length is passed along because the block has no terminating zero, and a zero byte in the
    // file must not cut the text short.
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

void chooseScaleFiles(tuning::SharedTuning& tuning, juce::Component* parent)
{
    // Both files in one choice: a scale, and with it its keyboard mapping if it has one.
    auto chooser = std::make_shared<juce::FileChooser>("Load a Scala scale (.scl), with its keyboard mapping (.kbm) if it has one",
                                                       juce::File(), scalePattern);
    const auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::canSelectMultipleItems;
    // The callback holds a share of the chooser, which keeps it alive after this function returns.
    // It is mutable so that this share can be moved out.
    chooser->launchAsync(flags, [chooser, &tuning, owner = juce::Component::SafePointer<juce::Component>(parent)](
                                    const juce::FileChooser& finished) mutable {
        // The chooser may not be freed from inside its own call: it goes once this one returns.
        juce::MessageManager::callAsync([done = std::move(chooser)] {});
        // The results can still be read here, since the posted message now holds the chooser.
        // Cancelling gives an empty list, which ends quietly.
        if (owner == nullptr || finished.getResults().isEmpty())
            return;
        if (const auto problem = loadScaleFiles(tuning, finished.getResults()))
            juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, "Scale not loaded", *problem,
                                                   "OK", owner.getComponent());
    });
}
} // namespace

juce::String describeTuning(const tuning::SharedTuning& tuning)
{
    const auto scale = tuning.loadedScale();
    if (! scale)
        return "Equal temperament";
    // A scale described as "Meantone" with 12 degrees reads "Scale: Meantone (12 notes)".
    const auto description = juce::String::fromUTF8(scale->description.data(), static_cast<int>(scale->description.size()));
    return "Scale: " + (description.isEmpty() ? juce::String("(no description)") : description) + " ("
           + juce::String(scale->numDegrees) + (scale->numDegrees == 1 ? " note)" : " notes)");
}

void addScaleItems(juce::PopupMenu& menu, tuning::SharedTuning& tuning, int firstItemId, juce::Component* parent)
{
    menu.addSeparator();
    juce::PopupMenu::Item load("Load scale...");
    load.itemID = firstItemId;
    // The parent is checked when the item is chosen, which may be long after the menu was built.
    load.action = [&tuning, owner = juce::Component::SafePointer<juce::Component>(parent)] {
        if (owner != nullptr)
            chooseScaleFiles(tuning, owner.getComponent());
    };
    menu.addItem(std::move(load));

    juce::PopupMenu::Item clear("Clear scale");
    clear.itemID = firstItemId + 1;
    // Settled when the menu is built, so the menu has to be built anew for each opening to show
    // the present state.
    clear.isEnabled = tuning.loadedScale().has_value();
    clear.action = [&tuning] { tuning.clear(); };
    menu.addItem(std::move(clear));

    menu.addItem(juce::PopupMenu::Item(describeTuning(tuning)).setEnabled(false).setID(0));
}

std::optional<juce::String> loadScaleFiles(tuning::SharedTuning& tuning, const juce::Array<juce::File>& chosen)
{
    std::optional<juce::File> scaleFile;
    std::optional<juce::File> mappingFile;
    for (const auto& file : chosen)
    {
        // Any extension but .kbm counts as a scale. The reference picks the slot to fill, so with
        // two .scl files the second finds its slot taken and the whole choice is refused.
        auto& slot = file.hasFileExtension("kbm") ? mappingFile : scaleFile;
        if (slot)
            return juce::String("Choose one scale, and at most one keyboard mapping (.kbm) with it.");
        slot = file;
    }
    if (! scaleFile)
        return juce::String("A keyboard mapping needs its scale: choose the .scl file with it.");

    juce::String problem;
    // Both texts are read before loadScale is called, so a file that cannot be read leaves the
    // tuning untouched.
    const auto scaleText = readText(*scaleFile, problem);
    if (! scaleText)
        return problem;
    std::optional<std::string> mappingText;
    if (mappingFile)
    {
        mappingText = readText(*mappingFile, problem);
        if (! mappingText)
            return problem;
    }

    const auto reading = tuning::loadScale(tuning, *scaleText, mappingText);
    using Problem = tuning::LoadedScaleReading::Problem;
    if (reading.problem == Problem::none)
        return std::nullopt;
    // Every problem other than inScale is put down to the mapping, so this relies on such problems
    // arising only when a mapping file was chosen; without one, mappingFile is empty and must not
    // be dereferenced.
    const auto& named = reading.problem == Problem::inScale ? *scaleFile : *mappingFile;
    const auto message = tuning::describeProblem(reading);
    return named.getFileName() + " is " + juce::String::fromUTF8(message.data(), static_cast<int>(message.size())) + ".";
}
} // namespace lumenharp::scalemenu
