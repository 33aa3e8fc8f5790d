/* Preloaded into Wine's 32-bit part when it runs under qemu-i386 (see
 * scripts/win32_cases.sh): mmap64 keeps the promise of MAP_FIXED_NOREPLACE.
 *
 * At start-up Wine reserves the address space a Windows program must not
 * get by asking for large areas at fixed places with MAP_FIXED_NOREPLACE,
 * and halves any area it does not get, down to 64 KiB. qemu-i386 7.2 takes
 * the flag for a mere hint: an area that is not free comes back somewhere
 * else instead of failing with EEXIST. Wine keeps such an area when it
 * lies above 2 GiB, and the areas kept there fill the upper half of the
 * address space before Wine reserves that half itself, which then fails
 * 64 KiB by 64 KiB: about 132,000 mmap calls, two minutes of emulation for
 * every program start. Here an area that comes back elsewhere is given
 * back and the call fails as the kernel would fail it.
 *
 * Built with -nostdlib for i386; the C library's own functions are found
 * when the library is loaded. */

typedef unsigned int size_t;
extern int *__errno_location(void);
extern void *dlsym(void *handle, const char *name);
extern int munmap(void *addr, size_t len);

#define RTLD_NEXT ((void *)-1)
#define MAP_FAILED ((void *)-1)
#define MAP_FIXED_NOREPLACE 0x100000
#define EEXIST 17

typedef void *MmapFunction(void *, size_t, int, int, int, long long);

void *mmap64(void *addr, size_t len, int prot, int flags, int fd,
             long long offset) {
  static MmapFunction *next;
  if (!next) next = (MmapFunction *)dlsym(RTLD_NEXT, "mmap64");
  if (!(flags & MAP_FIXED_NOREPLACE))
    return next(addr, len, prot, flags, fd, offset);
  void *got = next(addr, len, prot, flags & ~MAP_FIXED_NOREPLACE, fd, offset);
  if (got == MAP_FAILED || got == addr) return got;
  munmap(got, len);
  *__errno_location() = EEXIST;
  return MAP_FAILED;
}
