// The input and output that kestrovan-cli pays before any parsing, without the parsing: a floor for its CPU time.
//
//   io_floor copy TEMPLATE OUT   reads TEMPLATE whole in one read into a fresh buffer, as generate does, and
//                                writes it to the new file OUT through a 1 MB output block
//   io_floor read TEMPLATE       reads TEMPLATE through one reused 1 MB buffer, as center does
//
// POSIX only, like the rest of bench/.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBlock = std::size_t(1) << 20;

bool ReadAll(int fd, char* into, std::size_t size, std::size_t& got)
{
    got = 0;
    while (got < size) {
        const ssize_t n = read(fd, into + got, size - got);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

int Copy(const char* from, const char* to)
{
    const int in = open(from, O_RDONLY);
    struct stat status = {};
    if (in < 0 || fstat(in, &status) != 0) {
        std::perror(from);
        return 1;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    // Not zero-filled first, as the template reader's buffer.
    const std::unique_ptr<char[]> text(new char[size == 0 ? 1 : size]);
    std::size_t got = 0;
    if (!ReadAll(in, text.get(), size, got)) {
        std::perror(from);
        return 1;
    }
    close(in);
    const int out = open(to, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (out < 0) {
        std::perror(to);
        return 1;
    }
    std::vector<char> block(kBlock);
    for (std::size_t at = 0; at < got; at += kBlock) {
        const std::size_t length = got - at < kBlock ? got - at : kBlock;
        std::memcpy(block.data(), text.get() + at, length);
        if (write(out, block.data(), length) != static_cast<ssize_t>(length)) {
            std::perror(to);
            return 1;
        }
    }
    return close(out) == 0 ? 0 : 1;
}

int Read(const char* from)
{
    const int in = open(from, O_RDONLY);
    if (in < 0) {
        std::perror(from);
        return 1;
    }
    std::vector<char> buffer(kBlock);
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0) {
            std::perror(from);
            return 1;
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
    }
    close(in);
    return total == 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "copy") == 0) {
        return Copy(argv[2], argv[3]);
    }
    if (argc == 3 && std::strcmp(argv[1], "read") == 0) {
        return Read(argv[2]);
    }
    std::fprintf(stderr, "usage: io_floor copy TEMPLATE OUT | io_floor read TEMPLATE\n");
    return 2;
}
