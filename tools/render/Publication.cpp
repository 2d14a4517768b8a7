/*
 * Splits the outputs into streams, which are written into directly, and files, which are first
 * named and then swapped into place. A failure after the streams are open goes through the report
 * helpers, which add what has already gone out to the message before throwing. The output pointers
 * are only borrowed, so the caller must keep them alive throughout.
 */
#include "Publication.h"

#include "Interruption.h"
#include "RenderError.h"

#include <algorithm>

namespace lumenharp::render
{
namespace
{
// "65536 bytes of the WAV file had gone to standard output", for each output that has sent any.
juce::String deliveredSoFar(const std::vector<PendingFile*>& outputs)
{
    juce::StringArray parts;
    for (const auto* output : outputs)
        parts.addIfNotAlreadyThere(output->whatWasDelivered());
    // Outputs that have sent nothing give an empty string; dropping those lets callers read an
    // empty result as "nothing went out".
    parts.removeEmptyStrings();
    return parts.joinIntoString(", ");
}

[[noreturn]] void reportInterruption(const std::vector<PendingFile*>& outputs)
{
    const auto delivered = deliveredSoFar(outputs);
    if (delivered.isEmpty())
        throw RenderInterrupted("interrupted; nothing was written");
    throw RenderInterrupted(("interrupted; " + delivered + ", and nothing else was written").toStdString());
}

[[noreturn]] void reportFailure(const RenderFailure& failure, const std::vector<PendingFile*>& others)
{
    const auto delivered = deliveredSoFar(others);
    if (delivered.isEmpty())
        throw failure;
    throw RenderFailure(juce::String(failure.what()).toStdString() + "; " + delivered.toStdString());
}

std::vector<PendingFile*> allBut(const std::vector<PendingFile*>& outputs, const PendingFile* left)
{
    std::vector<PendingFile*> others;
    std::copy_if(outputs.begin(), outputs.end(), std::back_inserter(others),
                 [left](const PendingFile* output) { return output != left; });
    return others;
}
} // namespace

void publishTogether(const std::vector<PendingFile*>& outputs)
{
    std::vector<PendingFile*> streams;
    std::vector<PendingFile*> files;
    for (auto* output : outputs)
        (output->writesIntoAStream() ? streams : files).push_back(output);
    // The stable sort keeps streams of equal size in the caller's order.
    std::stable_sort(streams.begin(), streams.end(), [](const PendingFile* a, const PendingFile* b) {
        return a->finishedSize() < b->finishedSize();
    });

    // A failure here needs no delivery note, since no stream has been written yet.
    for (auto* stream : streams)
        stream->openDestination();

    for (auto* stream : streams)
    {
        try
        {
            stream->deliver();
        }
        catch (const RenderInterrupted&)
        {
            reportInterruption(outputs);
        }
        catch (const RenderFailure& failure)
        {
            // The failed stream is left out, so the added note speaks only of the other outputs.
            reportFailure(failure, allBut(outputs, stream));
        }
    }

    try
    {
        for (auto* file : files)
            file->deliver();
    }
    catch (const RenderFailure& failure)
    {
        reportFailure(failure, outputs);
    }
    // Last chance to stop with every target file untouched: so far the files have only been given
    // their hidden names.
    if (wasInterrupted())
        reportInterruption(outputs);

    // Stays in scope until the function ends, including when a failure is thrown, so it covers the
    // whole run of replacements.
    const SignalsHeldBack held;
    std::vector<const PendingFile*> replaced;
    for (auto* file : files)
    {
        try
        {
            file->replaceTarget();
        }
        catch (const RenderFailure& failure)
        {
            // Replacements are not rolled back. If the WAV file is in place and the state file
            // then fails, the message ends with "the WAV file had already been replaced".
            juce::StringArray earlier;
            for (const auto* done : replaced)
                earlier.add("the " + done->kindOfFile() + " had already been replaced");
            reportFailure(earlier.isEmpty() ? failure
                                            : RenderFailure(juce::String(failure.what()).toStdString() + "; "
                                                            + earlier.joinIntoString(", ").toStdString()),
                          streams);
        }
        replaced.push_back(file);
    }
}
} // namespace lumenharp::render
