// The few C library routines that compiled code may call on its own: block
// copy, fill and compare within the program's segment (ES = DS, direction
// flag clear, as the start-up leaves them).
#include <stddef.h>

extern "C" {

void *memcpy(void *to, const void *from, size_t count) {
    void *result = to;
    asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
    return result;
}

// An overlapping copy to a higher address runs backwards from the last byte.
void *memmove(void *to, const void *from, size_t count) {
    if (to <= from || count == 0)
        return memcpy(to, from, count);
    void *result = to;
    void *last = static_cast<char *>(to) + count - 1;
    const void *lastFrom = static_cast<const char *>(from) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(last), "+S"(lastFrom), "+c"(count) : : "memory");
    return result;
}

void *memset(void *to, int value, size_t count) {
    void *result = to;
    asm volatile("rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
    return result;
}

int memcmp(const void *first, const void *second, size_t count) {
    const unsigned char *a = static_cast<const unsigned char *>(first);
    const unsigned char *b = static_cast<const unsigned char *>(second);
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return a[i] - b[i];
    }
    return 0;
}

}
