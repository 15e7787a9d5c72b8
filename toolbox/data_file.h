#pragma once
// Data files: a thin object over an open file that records the last operation
// and its error code. Every read and write is expected to move its full
// length; the *Exact calls record a short transfer as an error.

#include <cstdint>

#include "toolbox/file_backend.h"
#include "toolbox/handles.h"
#include "toolbox/root_object.h"
#include "toolbox/types.h"

enum class FileAccess : uint8_t { Read, Write };

// Codes of the last recorded operation.
enum FileOperation : uint8_t {
    kOpOpenFork = 1,
    kOpClose = 2,
    kOpCreate = 3,
    kOpDelete = 4,
    kOpRead = 7,
    kOpWrite = 8,
    kOpSetLength = 9,
};

// Error codes the data files record.
inline constexpr OSErr kFileNoError = 0;
inline constexpr OSErr kFileOpenFailed = -2;
inline constexpr OSErr kFileCloseFailed = -3;
inline constexpr OSErr kFileResourceFork = -4;
inline constexpr OSErr kFileReadFailed = -5;
inline constexpr OSErr kFileWriteFailed = -6;
inline constexpr OSErr kFileSetLengthFailed = -7;
inline constexpr OSErr kFileDeleteFailed = -8;
inline constexpr OSErr kFileShortRead = -1100;
inline constexpr OSErr kFileShortWrite = -1101;

class DataFile : public RootObject {
public:
    static constexpr int kNameSize = 256;
    enum Mode : uint8_t { kNotOpened = 0, kOpenForReading = 1, kOpenForWriting = 2 };

    DataFile() = default;
    ~DataFile() override;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Opening and closing
    virtual OSErr OpenFile(const char* name, FileAccess access);
    virtual OSErr OpenExisting(const char* name, FileAccess access);  // never creates
    virtual OSErr OpenForReading(const char* name, uint8_t mode, long unused = 0);
    virtual OSErr OpenWithMode(const char* name, uint8_t mode, FileAccess access, long unused = 0);
    virtual OSErr Create(ResType creator, ResType type);
    virtual OSErr DeleteFile();
    virtual OSErr OpenFork(int fork, uint8_t mode);
    virtual OSErr Close();

    // Bookkeeping and Macintosh leftovers that do nothing here
    virtual OSErr SetError(uint8_t operation, OSErr error);
    virtual void SetFileType(ResType) {}
    virtual void SetFileCreator(ResType) {}
    virtual void UseResources() {}
    virtual void RestoreResources() {}

    // Transfers
    virtual OSErr Read(void* buffer, int32_t count, int32_t* read);
    virtual OSErr ReadExact(void* buffer, int32_t count);
    virtual OSErr ReadAt(int32_t offset, void* buffer, int32_t count, int32_t* read);
    virtual OSErr ReadExactAt(int32_t offset, void* buffer, int32_t count);
    virtual OSErr Write(const void* buffer, int32_t count, int32_t* written);
    virtual OSErr WriteExact(const void* buffer, int32_t count);
    virtual OSErr WriteAt(int32_t offset, const void* buffer, int32_t count, int32_t* written);
    virtual OSErr WriteExactAt(int32_t offset, const void* buffer, int32_t count);
    virtual OSErr SetLengthAt(int32_t offset);
    virtual bool Seek(int method, int32_t offset);  // 0 from the start, 1 from here, 2 from the end

    OSErr ReadDirect(void* buffer, int32_t count, int32_t* read);  // records nothing
    // A 32-bit length, then the block's bytes; false for a block longer than
    // kMaxStoredHandle, with nothing written.
    bool WriteHandle(Handle handle);
    bool Flush();                     // pushes the written bytes through to the disk
    int64_t Size();                   // -1 when unknown

    const char* Name() const { return name_; }
    uint8_t LastOperation() const { return lastOperation_; }
    OSErr LastError() const { return lastError_; }
    uint8_t FileMode() const { return mode_; }
    uint8_t State() const { return state_; }
    bool IsOpen() const { return open_ != 0; }

private:
    bool CheckOpenForTransfer();

    char name_[kNameSize] = {};
    FileBackend::FileRef handle_ = FileBackend::kNoFile;
    uint8_t lastOperation_ = 0;
    OSErr lastError_ = kFileNoError;
    uint8_t mode_ = kNotOpened;
    uint8_t state_ = 0;   // 3 while opening or after a failed open, 0 once opened
    uint8_t open_ = 0;    // the last open attempt succeeded
};

// A data file that can turn numbers stored big-endian around.
class ByteSwapDataFile : public DataFile {
public:
    static uint32_t Swap32(uint32_t value);
    static uint16_t Swap16(uint32_t value);  // exchanges the two bytes of the low 16 bits

protected:
    uint8_t swapFlag_ = 0;
};

// Base of the folder scanners of the media libraries; on this platform a scan
// finds nothing.
class FileHandler : public RootObject {
public:
    virtual FileHandler* Init(long flags, const char* folder);
    virtual FileHandler* Scan(bool recursive);
    virtual bool HandleFile(const char* file, int depth);  // false: the file is not taken
};
