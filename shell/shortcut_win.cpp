/*
 * Creates .lnk files through the shell's COM link object. The desktop command looks up the desktop
 * folder and hands a request to CreateShortcut, which describes the link in a ShortcutWriter and
 * then saves it under the name from ShortcutFileName. Describe has to succeed before SaveAs, since
 * only Describe checks that the link object exists. Failures come back as false or -1 and end in a
 * single alert.
 */
#include "shell/shortcut_win.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "shell/shell_strings.h"
#include "shell/shortcut_names.h"
#include "toolbox/alerts.h"
#include "toolbox/root_object.h"

namespace {

constexpr int kLinkNameCapacity = 520;

// Holds the shell's link object for one shortcut; releasing it ends COM.
class ShortcutWriter final : public RootObject {
public:
    ShortcutWriter() {
        // S_FALSE, for COM already started on this thread, counts as success too and needs its own
        // CoUninitialize.
        comStarted_ = SUCCEEDED(CoInitialize(nullptr));
        result_ = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link_));
    }
    ~ShortcutWriter() override {
        // The link goes first, because its interface must not be used once COM has ended.
        if (link_ != nullptr)
            link_->Release();
        if (comStarted_)
            CoUninitialize();
    }
    ShortcutWriter(const ShortcutWriter&) = delete;
    ShortcutWriter& operator=(const ShortcutWriter&) = delete;

    bool Describe(const ShortcutRequest& r) {
        if (link_ == nullptr)
            return false;
        link_->SetPath(r.targetPath);
        link_->SetDescription(r.description);
        link_->SetArguments(r.arguments);
        link_->SetWorkingDirectory(r.workingFolder);
        link_->SetIconLocation(r.iconPath, r.iconIndex);
        link_->SetHotkey(r.hotkey);
        link_->SetShowCmd(r.showCommand);
        return true;
    }

    bool SaveAs(const std::string& linkName) {
        IPersistFile* file = nullptr;
        result_ = link_->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
        if (FAILED(result_))
            return false;
        wchar_t wide[kLinkNameCapacity] = {};
        // The length -1 converts the terminator too, so at most 519 wide characters fit; a longer
        // name yields 0 and becomes E_FAIL.
        const bool converted =
            MultiByteToWideChar(CP_ACP, 0, linkName.c_str(), -1, wide, kLinkNameCapacity) != 0;
        result_ = converted ? file->Save(wide, TRUE) : E_FAIL;
        file->Release();
        return SUCCEEDED(result_);
    }

private:
    IShellLinkA* link_ = nullptr;
    HRESULT result_ = S_OK;
    bool comStarted_ = false;
};

}  // namespace

bool GetDesktopFolder(std::string* folder) {
    wchar_t* path = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &path))) {
        // The shell leaves freeing to the caller even on failure; a null pointer is ignored.
        CoTaskMemFree(path);
        return false;
    }
    char narrow[MAX_PATH * 2] = {};
    const int length = WideCharToMultiByte(CP_ACP, 0, path, -1, narrow, sizeof narrow, nullptr, nullptr);
    CoTaskMemFree(path);
    // A path too long for the buffer gives 0, and *folder keeps its old value.
    if (length <= 0)
        return false;
    *folder = narrow;
    return true;
}

int CreateShortcut(const std::string& folder, const ShortcutRequest* request) {
    if (request == nullptr)
        return -1;
    ShortcutWriter writer;
    if (!writer.Describe(*request))
        return -1;
    return writer.SaveAs(ShortcutFileName(folder, request->targetPath)) ? 1 : -1;
}

void CreateDesktopShortcut(const std::string& workingFolder, const std::string& targetPath) {
    std::string desktop;
    // The request only borrows the strings' characters, so both must outlive the CreateShortcut
    // call.
    const ShortcutRequest request{targetPath.c_str(), "", "", workingFolder.c_str(), "", 0, 0, 0};
    if (!GetDesktopFolder(&desktop) || CreateShortcut(desktop, &request) != 1)
        ShowStopAlert(kShellList, kIndexShortcutFailed, "");
}
