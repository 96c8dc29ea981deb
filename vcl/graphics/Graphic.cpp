/*
 * Funnels stream and file access into the two virtual byte methods, so a picture class implements
 * its format just once. Loading runs from file to stream to LoadFromBytes, and saving runs the
 * other way from SaveToBytes. Files are opened in binary mode, and failures to open them raise
 * EInvalidGraphic.
 */
#include "vcl/graphics/Graphic.h"

#include <fstream>
#include <iterator>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/system/Exceptions.h"

namespace vcl {

VCL_PUBLISH(TGraphic) {}

void TGraphic::LoadFromStream(std::istream& stream) {
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(stream)),
                                   std::istreambuf_iterator<char>());
    LoadFromBytes(data);
}

void TGraphic::SaveToStream(std::ostream& stream) const {
    std::vector<std::uint8_t> data = SaveToBytes();
    stream.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

void TGraphic::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EInvalidGraphic("cannot open picture file " + path);
    LoadFromStream(in);
}

void TGraphic::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw EInvalidGraphic("cannot create picture file " + path);
    SaveToStream(out);
    if (!out) throw EInvalidGraphic("cannot write picture file " + path);
}

}  // namespace vcl
