// The program's entry at offset 0x100: a well-formed 32-bit stack pointer,
// zeroed static data, the static constructors, then the C++ start-up, which
// never returns. DOS enters with CS = DS = ES = SS and SP near the segment's end.
    .code16
    .section .text.entry, "ax"
    .globl _start
_start:
    movzwl  %sp, %esp               // compiled code addresses the stack through ESP
    cld
    movw    $__bss_start, %di
    movw    $__bss_end, %cx
    subw    %di, %cx
    xorw    %ax, %ax
    rep stosb
    movw    $__init_array_start, %si
1:  cmpw    $__init_array_end, %si
    jae     2f
    calll   *(%si)                  // constructors keep SI, a callee-saved register
    addw    $4, %si
    jmp     1b
2:  calll   startProgram

    .section .note.GNU-stack, "", @progbits
