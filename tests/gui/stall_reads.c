/* Preloaded into Wine's Linux processes by the GUI tests: a read of a file "X" waits while a file "X.stall"
 * lies beside it, so that a test can hold a dictionary read for as long as it needs, as a stalled network
 * share would. Every other read goes straight through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void wait_while_stalled(int fd)
{
    char link[64];
    char path[4096 + sizeof ".stall"];
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return;
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, 4096);
    if (length <= 0)
        return;
    memcpy(path + length, ".stall", sizeof ".stall");
    while (stat(path, &status) == 0)
        usleep(20 * 1000);
}

ssize_t read(int fd, void* buffer, size_t count)
{
    static ssize_t (*real)(int, void*, size_t);
    if (!real)
        real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    wait_while_stalled(fd);
    return real(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    static ssize_t (*real)(int, void*, size_t, off_t);
    if (!real)
        real = (ssize_t(*)(int, void*, size_t, off_t))dlsym(RTLD_NEXT, "pread");
    wait_while_stalled(fd);
    return real(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset)
{
    static ssize_t (*real)(int, void*, size_t, off_t);
    if (!real)
        real = (ssize_t(*)(int, void*, size_t, off_t))dlsym(RTLD_NEXT, "pread64");
    wait_while_stalled(fd);
    return real(fd, buffer, count, offset);
}
