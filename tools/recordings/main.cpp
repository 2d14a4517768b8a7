// lumenharp-make-recordings OUTPUT_DIR
//
// Makes the instrument's 13 bar recordings (C4.wav ... A5.wav) in OUTPUT_DIR: each bar struck
// once by a mallet and heard by a pair of microphones. Every run writes the same bytes.

#include "voice/RecordedBars.h"
#include "StereoRecording.h"
#include "WavWriter.h"

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv)
{
    using namespace lumenharp::recordings;

    if (argc != 2)
    {
        std::cerr << "usage: lumenharp-make-recordings OUTPUT_DIR\n";
        return 2; // the usual exit status for a wrong command line
    }
    const std::filesystem::path outputDir(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    if (error)
    {
        std::cerr << "cannot create " << outputDir << ": " << error.message() << "\n";
        return 1;
    }

    bool failed = false;
    for (const auto& bar : lumenharp::recordedBars)
    {
        const std::filesystem::path path = outputDir / bar.fileName;
        const auto take = recordBar(bar);
        // The bank and its tests take every length from the table: a take that is still ringing
        // when its length is up means the table and the model have parted.
        if (take.empty())
        {
            std::cerr << bar.name << ": the take is still ringing after the " << bar.frames
                      << " frames voice/RecordedBars.h gives it\n";
            failed = true;
            continue;
        }
        if (!writeWav24(path.string(), take, numChannels, sampleRate))
        {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    return failed ? 1 : 0;
}
