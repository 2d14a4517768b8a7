#include "tests/host/StateBlocks.h"

#include <cstring>

namespace lumenharp::host::stateblocks
{
namespace
{
constexpr const char* magic = "VC2!";
// The magic and the 32-bit length before the text, and the zero byte after it.
constexpr size_t headerBytes = 8;
constexpr size_t trailerBytes = 1;
// Where the length field begins, and its size.
constexpr size_t lengthOffset = 4;
constexpr size_t lengthBytes = 4;

// The size of the instrument block at the start of the bytes, or 0 when none starts there.
size_t leadingBlockSize(const juce::MemoryBlock& bytes)
{
    if (bytes.getSize() < headerBytes + trailerBytes || std::memcmp(bytes.getData(), magic, lengthOffset) != 0)
        return 0;

    juce::uint32 textLength = 0;
    std::memcpy(&textLength, static_cast<const char*>(bytes.getData()) + lengthOffset, lengthBytes);
    const auto size = headerBytes + juce::ByteOrder::swapIfBigEndian(textLength) + trailerBytes;
    return size <= bytes.getSize() ? size : 0;
}

// VST3: the host's XML, its "IComponent" child holds the component's state as base 64, and the
// component's state is the instrument block followed by the framework's own small trailer.
struct Vst3Parts
{
    std::unique_ptr<juce::XmlElement> hostXml;
    juce::XmlElement* component = nullptr;
    juce::MemoryBlock componentState;
};

Vst3Parts vst3Parts(const juce::MemoryBlock& hostState)
{
    Vst3Parts parts;
    parts.hostXml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), static_cast<int>(hostState.getSize()));
    if (parts.hostXml != nullptr)
        parts.component = parts.hostXml->getChildByName("IComponent");
    if (parts.component != nullptr && ! parts.componentState.fromBase64Encoding(parts.component->getAllSubText()))
        parts.component = nullptr;
    return parts;
}

// LV2: the Turtle text holds the instrument block as a base-64 string literal of the framework's
// "StateString" property.
struct Lv2Literal
{
    juce::String text;
    int begin = -1; // of the literal's content, after the opening quote
    int end = -1;   // of the content, at the closing quote
};

Lv2Literal lv2Literal(const juce::MemoryBlock& hostState)
{
    Lv2Literal literal;
    literal.text = juce::String::fromUTF8(static_cast<const char*>(hostState.getData()),
                                          static_cast<int>(hostState.getSize()));
    const auto property = literal.text.indexOf("StateString");
    if (property < 0)
        return literal;

    const auto opening = literal.text.indexOfChar(property, '"');
    const auto closing = opening < 0 ? -1 : literal.text.indexOfChar(opening + 1, '"');
    if (closing > opening)
    {
        literal.begin = opening + 1;
        literal.end = closing;
    }
    return literal;
}
} // namespace

juce::MemoryBlock save(juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation(state);
    return state;
}

juce::MemoryBlock instrumentBlock(Format format, const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock bytes;
    if (format == Format::vst3)
    {
        const auto parts = vst3Parts(hostState);
        if (parts.component == nullptr)
            return {};
        bytes = parts.componentState;
    }
    else
    {
        const auto literal = lv2Literal(hostState);
        if (literal.begin < 0 || ! bytes.fromBase64Encoding(literal.text.substring(literal.begin, literal.end)))
            return {};
    }

    const auto size = leadingBlockSize(bytes);
    return size > 0 ? juce::MemoryBlock(bytes.getData(), size) : juce::MemoryBlock();
}

juce::MemoryBlock replacingInstrumentBlock(Format format, const juce::MemoryBlock& hostState,
                                           const juce::MemoryBlock& newInstrumentBlock)
{
    if (format == Format::vst3)
    {
        auto parts = vst3Parts(hostState);
        const auto oldSize = parts.component != nullptr ? leadingBlockSize(parts.componentState) : 0;
        if (oldSize == 0)
            return {};

        auto componentState = newInstrumentBlock;
        componentState.append(static_cast<const char*>(parts.componentState.getData()) + oldSize,
                              parts.componentState.getSize() - oldSize);
        parts.component->deleteAllTextElements();
        parts.component->addTextElement(componentState.toBase64Encoding());

        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary(*parts.hostXml, result);
        return result;
    }

    const auto literal = lv2Literal(hostState);
    if (literal.begin < 0)
        return {};

    // The framework's LV2 wrapper stores the instrument's block alone in the literal.
    const auto text = literal.text.substring(0, literal.begin) + newInstrumentBlock.toBase64Encoding()
                      + literal.text.substring(literal.end);
    return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

std::unique_ptr<juce::XmlElement> xmlOf(const juce::MemoryBlock& instrumentBlock)
{
    return juce::AudioProcessor::getXmlFromBinary(instrumentBlock.getData(), static_cast<int>(instrumentBlock.getSize()));
}

juce::MemoryBlock blockOf(const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(xml, block);
    return block;
}

std::map<juce::String, double> parameterValues(const juce::XmlElement& xml)
{
    std::map<juce::String, double> values;
    for (const auto* child : xml.getChildWithTagNameIterator("PARAM"))
        values[child->getStringAttribute("id")] = child->getDoubleAttribute("value");
    return values;
}
} // namespace lumenharp::host::stateblocks
