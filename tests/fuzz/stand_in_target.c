/* A fuzz target that ends each input of one byte or more as a real target can end: built with
 * -DRUN_OUT_OF_MEMORY, -DCRASH, -DLEAK or -DHANG. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void* volatile sink;

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)data;
  if (size == 0) return 0;
#if defined(RUN_OUT_OF_MEMORY)
  sink = malloc((size_t)300 << 20); /* beyond -malloc_limit_mb=256 */
  free(sink);
#elif defined(CRASH)
  __builtin_trap();
#elif defined(LEAK)
  sink = malloc(64);
  sink = NULL;
#elif defined(HANG)
  /* Beyond -timeout=1; libFuzzer's timer interrupts sleep, which must not end the hang. */
  for (unsigned left = 5; left > 0;) left = sleep(left);
#endif
  return 0;
}
