// Side file, fsync and rename; reads that stop at a size limit.
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Reads errno, so callers call it before the close and unlink that could overwrite the reason. The
// constant false lets a caller return the call itself.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string temp = path + ".part";
  // O_TRUNC drops what an interrupted earlier write left under this name, and O_NOFOLLOW makes the
  // open fail if the name is a symbolic link.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Fail(error, "cannot write " + temp);
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes: if 6 of 10 are taken, the next round sends 4 from
    // offset 6.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(error, "cannot write " + temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Fail(error, "cannot finish " + temp);
    ::unlink(temp.c_str());
    return false;
  }
  // Renaming comes last, after the bytes are synced, so `path` never names unfinished contents; an
  // existing file is replaced in one step.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot rename " + temp);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> ReadFileLimited(const std::string& path, size_t maxBytes, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, "cannot open " + path);
    return std::nullopt;
  }
  struct stat st {};
  // Checks the opened descriptor, not the path, so the answer is about the very file read below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    if (error) *error = path + " is not a file of at most " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(error, "cannot read " + path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow after the size check. With a limit of 100, a file of 80 that has become
    // 130 is refused here; exactly 100 passes.
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      if (error) *error = path + " grew past " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

}  // namespace engine
