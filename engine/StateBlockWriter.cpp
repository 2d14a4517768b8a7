#include "engine/StateBlockWriter.h"

#include <cstring>
#include <unordered_map>
#include <vector>

namespace lumenharp::savedstate
{
namespace
{
// The framework's block header: the characters "VC2!" read as one little-endian integer, then
// a placeholder for the text's length, filled in at the end.
constexpr int stateMagic = 0x21324356;
constexpr size_t lengthOffset = 4;
constexpr size_t headerAndClosingZeroBytes = 9;

// What the framework writes before the element of a single-line text.
constexpr const char* declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";

// The framework marks a binary property's attribute with this prefix and writes its bytes in
// its own base-64 form.
constexpr const char* binaryPrefix = "base64:";

struct Attribute
{
    juce::String name;
    juce::String value;
};

// One node of the tree with its properties in order. A tree gives a property's value only by
// name, which is a search through the earlier properties; its own binary form lists every name
// with its value in one pass, so the node is read from that form instead.
struct Node
{
    juce::String type;
    std::vector<Attribute> attributes;
    std::vector<Node> children;
};

// The attributes the framework's createXml gives a node: a binary value under the prefixed name,
// anything else as its text; a name met again keeps its first place and takes the later value.
std::vector<Attribute> readAttributes(juce::InputStream& input)
{
    const auto count = input.readCompressedInt();
    std::vector<Attribute> attributes;
    attributes.reserve(static_cast<size_t>(juce::jmax(0, count)));
    std::unordered_map<juce::String, size_t> placeOfName;

    for (int i = 0; i < count; ++i)
    {
        auto name = input.readString();
        const auto value = juce::var::readFromStream(input);
        Attribute attribute;
        if (const auto* binary = value.getBinaryData())
            attribute = { binaryPrefix + name, binary->toBase64Encoding() };
        else
            attribute = { std::move(name), value.toString() };

        const auto [place, isNew] = placeOfName.emplace(attribute.name, attributes.size());
        if (isNew)
            attributes.push_back(std::move(attribute));
        else
            attributes[place->second].value = std::move(attribute.value);
    }
    return attributes;
}

// Nesting is bounded by the restore's scan, so reading it recursively is safe.
Node readNode(juce::InputStream& input)
{
    Node node;
    node.type = input.readString();
    node.attributes = readAttributes(input);

    const auto count = input.readCompressedInt();
    node.children.reserve(static_cast<size_t>(juce::jmax(0, count)));
    for (int i = 0; i < count; ++i)
        node.children.push_back(readNode(input));
    return node;
}

// The characters the framework writes in an attribute's value as they stand; every other one is
// a reference.
bool isWrittenAsItStands(juce::juce_wchar c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;

    static constexpr const char punctuation[] = " .,;:-()_+=?!$#@[]/|*%~{}'\\";
    return c < 0x80 && c != 0 && std::strchr(punctuation, static_cast<char>(c)) != nullptr;
}

void writeValue(juce::OutputStream& out, const juce::String& value)
{
    for (auto text = value.getCharPointer();;)
    {
        const auto c = text.getAndAdvance();
        if (c == 0)
            return;

        if (isWrittenAsItStands(c))
        {
            out << static_cast<char>(c);
            continue;
        }

        switch (c)
        {
            case '&': out << "&amp;"; break;
            case '"': out << "&quot;"; break;
            case '>': out << "&gt;"; break;
            case '<': out << "&lt;"; break;
            default: out << "&#" << static_cast<int>(c) << ';'; break;
        }
    }
}

void writeElement(juce::OutputStream& out, const Node& node)
{
    out.writeByte('<');
    out << node.type;
    for (const auto& attribute : node.attributes)
    {
        out.writeByte(' ');
        out << attribute.name;
        out.write("=\"", 2);
        writeValue(out, attribute.value);
        out.writeByte('"');
    }

    if (node.children.empty())
    {
        out.write("/>", 2);
        return;
    }

    out.writeByte('>');
    for (const auto& child : node.children)
        writeElement(out, child);
    out.write("</", 2);
    out << node.type;
    out.writeByte('>');
}
} // namespace

void writeBlock(const juce::ValueTree& state, juce::MemoryBlock& destination)
{
    destination.reset();
    if (! state.isValid())
        return;

    juce::MemoryOutputStream treeForm;
    state.writeToStream(treeForm);
    juce::MemoryInputStream treeInput(treeForm.getData(), treeForm.getDataSize(), false);
    const auto root = readNode(treeInput);

    {
        juce::MemoryOutputStream out(destination, false);
        out.writeInt(stateMagic);
        out.writeInt(0);
        out << declaration;
        writeElement(out, root);
        out.writeByte(0);
    }

    const auto textLength = juce::ByteOrder::swapIfBigEndian(
        static_cast<juce::uint32>(destination.getSize() - headerAndClosingZeroBytes));
    std::memcpy(static_cast<char*>(destination.getData()) + lengthOffset, &textLength, sizeof(textLength));
}
} // namespace lumenharp::savedstate
