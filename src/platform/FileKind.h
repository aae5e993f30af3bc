#pragma once

#include <QString>

#include <sys/types.h>

// What a file of this stat() mode is, in words for a message about a file that is
// not a regular one: "a folder", "a FIFO (named pipe)", "a device", "a socket".
QString FileKindText(mode_t mode);
