/*
 * Sends the organizer's block out through an in-memory file backend and back in through a byte
 * reader, so a test can save one server and load the bytes into another.
 */
#include "organizer/testing/saved_block.h"

#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/testing/memory_file_backend.h"

std::vector<uint8_t> SavedBlock(GameServer& server) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    DataFile file;
    if (file.OpenFile("organizer.dat", FileAccess::Write) != kFileNoError)
        return {};
    const bool written = server.WriteGameBlock(file);
    file.Close();
    return written ? files.files["organizer.dat"] : std::vector<uint8_t>{};
}

OrganizerLoadFault LoadBlock(GameServer& server, const std::vector<uint8_t>& bytes) {
    ByteReader in(bytes);
    OrganizerLoadFault fault = OrganizerLoadFault::Damaged;
    std::unique_ptr<OrganizerLoad> load = server.ReadGameBlock(in, fault);
    if (!load)
        return fault;
    // Bytes left over after a complete read count as damage, and the check must come before
    // CommitLoad replaces the server's session.
    if (!in.AtEnd())
        return OrganizerLoadFault::Damaged;
    server.CommitLoad(*load);
    return OrganizerLoadFault::None;
}
