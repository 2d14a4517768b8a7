// lumenharp-make-pictures: draws the two skins' background pictures and logos into a folder
// (resources/ in the source tree). Every layer comes from fixed seeds, so a run reproduces the
// committed files byte for byte. Exit status: 0 done, 1 a picture could not be made or written,
// 2 the command line is wrong; every failure is one line on stderr.

#include "tools/pictures/Pictures.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <stdexcept>

namespace
{
// Written through a temporary file beside the target, so a failed run never leaves half a picture.
void write(const juce::Image& image, juce::ImageFileFormat& format, const juce::File& target)
{
    juce::TemporaryFile pending(target);
    {
        auto stream = pending.getFile().createOutputStream();
        if (stream == nullptr || ! format.writeImageToStream(image, *stream))
            throw std::runtime_error(("cannot write " + target.getFullPathName()).toStdString());
    }
    if (! pending.overwriteTargetFileWithTemporary())
        throw std::runtime_error(("cannot replace " + target.getFullPathName()).toStdString());
}

juce::Image decode(const juce::File& file)
{
    auto image = juce::ImageFileFormat::loadFrom(file);
    if (! image.isValid())
        throw std::runtime_error(("cannot read back " + file.getFullPathName()).toStdString());
    return image;
}
} // namespace

int main(int argc, char* argv[])
{
    namespace pictures = lumenharp::pictures;
    if (argc != 2)
    {
        std::cerr << "usage: lumenharp-make-pictures OUTPUT_FOLDER" << std::endl;
        return 2;
    }

    try
    {
        const juce::ScopedJuceInitialiser_GUI framework;
        const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
        if (! folder.createDirectory())
            throw std::runtime_error(("cannot create " + folder.getFullPathName()).toStdString());

        const auto typefaces = pictures::loadTypefaces();
        const pictures::EditorTypefaceScope editorLettering(typefaces);
        juce::PNGImageFormat png;
        juce::JPEGImageFormat jpeg;
        // The framework's JPEG writer makes baseline files; 92 % keeps the wood's grain and the
        // gold's edges clean at a few hundred kilobytes.
        jpeg.setQuality(0.92f);

        const auto cosmicLogoFile = folder.getChildFile("cosmic_logo.png");
        const auto woodenLogoFile = folder.getChildFile("wooden_logo.jpg");
        write(pictures::makeCosmicLogo(typefaces), png, cosmicLogoFile);
        write(pictures::makeWoodenLogo(typefaces), jpeg, woodenLogoFile);
        // The backgrounds show the logos as the editor decodes them.
        write(pictures::makeCosmicBackground(typefaces, decode(cosmicLogoFile)), png,
              folder.getChildFile("cosmic_interface_bg.png"));
        write(pictures::makeWoodenBackground(typefaces, decode(woodenLogoFile)), png,
              folder.getChildFile("wooden_interface_bg.png"));
    }
    catch (const std::exception& error)
    {
        std::cerr << "lumenharp-make-pictures: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
