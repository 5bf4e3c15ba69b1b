#pragma once
// Whole-file operations used when files are replaced or converted: byte copies, copies to
// and from an open stream, keeping the previous file as ".bak", and moving converted files
// into a "QOR3 Auto Preserve" folder beside them instead of deleting them.
#include <QString>
#include <cstdio>
#include <functional>

// 1 when the target holds exactly the source's bytes; -1 when the source cannot be read, the
// target cannot be written, or both name the same file (which a copy would destroy). A failed
// copy leaves an existing target as it was.
int CopyFileBytes(const QString& source, const QString& target);
// A writer of every byte of the named file, for the savers of ReplaceFile.h; it answers false
// (errno set) when the file cannot be read.
std::function<bool(FILE*)> FileBytesWriter(const QString& source);
// Appends every byte of the named file to the open stream. 1 when done; 0 with the box
// "Dest file pointer is not valid." for a missing stream, or "Error " when the file cannot be read.
int AppendFileToStream(const QString& name, FILE* stream);
// Writes every byte left in the open stream into a new file of that name. 1 when done, 0 when
// it cannot be written.
int CopyStreamToFile(FILE* stream, const QString& name);
// Makes room for a new, empty file of this name, keeping an existing one as its ".bak"
// (replacing an older ".bak"). False when that cannot be done; nothing is lost then.
bool CreateFileWithBackup(const QString& name);
// The file's folder + "QOR3 Auto Preserve" (no trailing '/'), created when missing; "" when
// it can neither be found nor created.
QString AutoPreserveFolder(const QString& file);
// Moves the file into its auto-preserve folder, under its own name or, when that is taken there,
// the first free one of "<name> (2)<ext>", "(3)" and so on: a copy kept there before (by an
// earlier import of a file of the same name) is never replaced. The original is deleted only
// after its copy is complete.
bool MoveToAutoPreserve(const QString& file);
// Before a file of this name is written anew (a conversion saving beside what it converted): an
// existing one is copied into its auto-preserve folder under its own name, or, when that is
// taken there, under "<name> (2)<ext>", "(3)" and so on, so no earlier copy is lost either.
// True when there was no such file or its copy is complete (`keptAs` then names the copy, empty
// when there was none); false, after the warning box when the folder cannot be had, otherwise:
// the file must then not be replaced.
bool PreserveBeforeReplacing(const QString& file, QString* keptAs = nullptr);
// As MoveToAutoPreserve for an older symbol-set file, with its sheet pictures: copies of the
// "-t"/"-u" sheets 1 to 3 go along, the "-m" sheets are moved. The set and its sheets are kept
// under one free name ("<set> (2).set" with "<set> (2)-t1.BMP" ...), so they stay together.
bool MoveMapToAutoPreserve(const QString& file);
