// The goto: calls FarPointer (offset, then segment, on the stack) as a far
// procedure. The called code may change any register, so this routine keeps
// the compiler's callee-saved registers and FS (the BIOS data segment), saves DS,
// SS and the flags in that order and restores them in the reverse order.
    .code16
    .text
    .globl callFarProcedure
callFarProcedure:
    pushl   %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    pushw   %fs
    pushw   %ds
    pushw   %ss
    pushfw
    lcallw  *28(%esp)               // 4 return + 16 registers + 8 segments and flags
    popfw
    popw    %ss
    popw    %ds
    popw    %fs
    pushw   %ds                     // compiled code takes ES = DS for granted
    popw    %es
    movzwl  %sp, %esp
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    retl

    .section .note.GNU-stack, "", @progbits
