#include "vcl/graphics/text/FontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

std::shared_ptr<TFontFile> TFontFile::Map(const std::string& fileName) {
    // The holder is made before anything is mapped, so running out of memory
    // for it leaves no mapping behind.
    std::shared_ptr<TFontFile> file(new TFontFile(nullptr, 0));
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    void* data = MAP_FAILED;
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        data = ::mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) return nullptr;
    file->FData = data;
    file->FSize = std::size_t(info.st_size);
    return file;
}

TFontFile::~TFontFile() {
    if (FData) ::munmap(FData, FSize);
}

}  // namespace vcl
