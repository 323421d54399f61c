/* Layout of MEMPORT.COM: one 64 KB segment in which CS = DS = ES = SS. DOS
   loads the image at offset 0x100, just past the program segment prefix;
   the zeroed data and then the stack follow it up to the segment's end. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

commandTail = 0x80;   /* the PSP's command tail: length byte, text, CR */

SECTIONS
{
    . = 0x100;
    .text : {
        *(.text.entry)
        *(.text .text.*)
    }
    .rodata : {
        *(.rodata .rodata.*)
    }
    .init_array : {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
    }
    .data : {
        *(.data .data.*)
    }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        __bss_end = .;
    }
    /DISCARD/ : {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.ctors .dtors)
    }
}

/* Leave at least 8 KB of the segment to the stack. */
ASSERT(__bss_end <= 0xE000, "MEMPORT.COM does not leave room for its stack")
