#include "voice/BarTable.h"

#include <BinaryData.h>

namespace lumenharp
{
const std::array<EmbeddedRecording, numRecordedBars>& embeddedRecordings()
{
    static const std::array<EmbeddedRecording, numRecordedBars> recordings { {
        { BinaryData::C4_wav, BinaryData::C4_wavSize },
        { BinaryData::D4_wav, BinaryData::D4_wavSize },
        { BinaryData::E4_wav, BinaryData::E4_wavSize },
        { BinaryData::Fs4_wav, BinaryData::Fs4_wavSize },
        { BinaryData::G4_wav, BinaryData::G4_wavSize },
        { BinaryData::A4_wav, BinaryData::A4_wavSize },
        { BinaryData::B4_wav, BinaryData::B4_wavSize },
        { BinaryData::C5_wav, BinaryData::C5_wavSize },
        { BinaryData::D5_wav, BinaryData::D5_wavSize },
        { BinaryData::E5_wav, BinaryData::E5_wavSize },
        { BinaryData::Fs5_wav, BinaryData::Fs5_wavSize },
        { BinaryData::G5_wav, BinaryData::G5_wavSize },
        { BinaryData::A5_wav, BinaryData::A5_wavSize },
    } };
    return recordings;
}
} // namespace lumenharp
