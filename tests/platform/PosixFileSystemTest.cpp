// The mode of a new file as the library computes it without changing the umask: the same as
// the mode an ordinary create gets from the kernel, whatever the umask.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/PosixFileSystem.h"
#include "tests/core/io/TestFiles.h"

namespace {

TEST(PosixFileSystem, NewFileModeIsWhatACreateGives) {
    char pattern[] = "/tmp/vlmx-mode-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string made = std::string(pattern) + "/made";
    for (const mode_t mask : {022, 077, 027, 0, 0777, 0246}) {
        SCOPED_TRACE(mask);
        const test_files::ScopedUmask scoped(mask);
        const int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        struct stat st {};
        ASSERT_EQ(fstat(fd, &st), 0);
        close(fd);
        unlink(made.c_str());
        EXPECT_EQ(posixfs::NewFileMode(), st.st_mode & 07777);
    }
    rmdir(pattern);
}

}  // namespace
