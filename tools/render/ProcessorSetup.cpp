/*
 * Checks a saved state's root tag before restoring it, then lays a preset and single parameter
 * values over the result.
 */
#include "ProcessorSetup.h"

#include "ParameterSettings.h"
#include "RenderError.h"
#include "StateFile.h"
#include "editor/FactoryPresets.h"
#include "plugin/LumenharpAudioProcessor.h"

namespace lumenharp::render
{
void setUpProcessor(LumenharpAudioProcessor& processor, const std::optional<SavedStateFile>& savedState,
                    std::optional<int> presetIndex, const std::vector<ParameterSetting>& settings)
{
    if (savedState)
    {
        const auto& block = savedState->block;
        const auto foundTag = stateRootTag(block);
        // Compared here because setStateInformation() returns nothing, so a block it ignored could
        // not be told from one it restored.
        if (foundTag != processor.apvts.state.getType().toString())
            throw RenderFailure(("state file '" + savedState->file.getFullPathName()
                                 + "' is not a saved Lumenharp state (it holds <" + foundTag + ">)")
                                    .toStdString());

        processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    }

    // parseRenderOptions() refuses --state together with --preset, so for a parsed command line at
    // most one of these two steps runs.
    if (presetIndex)
        presets::apply(*presetIndex, processor.apvts, processor.factoryPresetIndex);

    applyParameterSettings(processor.apvts, settings);
}
} // namespace lumenharp::render
