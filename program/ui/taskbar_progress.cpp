/*
 * Shows a window's progress on its taskbar button. The first Set connects: it starts COM if
 * needed, creates the taskbar list and sets the normal state. Later calls reuse that object, or do
 * nothing if connecting failed. The destructor clears the progress, releases the object and undoes
 * only a COM start made here.
 */
#include "taskbar_progress.h"

#include <objbase.h>
#include <shobjidl.h>

namespace norvalex {

bool TaskbarProgress::Connect() {
    // Only one attempt is made, so a failed connection is not retried on every Set.
    if (m_tried) {
        return m_taskbar != nullptr;
    }
    m_tried = true;
    // The thread may have COM running already, in either model; it is only
    // released here when it was started here.
    m_comStarted = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    void* taskbar = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_ITaskbarList3, &taskbar)) ||
        taskbar == nullptr) {
        return false;
    }
    m_taskbar = static_cast<ITaskbarList3*>(taskbar);
    if (FAILED(m_taskbar->HrInit())) {
        m_taskbar->Release();
        m_taskbar = nullptr;
        return false;
    }
    m_taskbar->SetProgressState(m_window, TBPF_NORMAL);
    return true;
}

void TaskbarProgress::Set(std::uint64_t done, std::uint64_t total) {
    if (Connect()) {
        m_taskbar->SetProgressValue(m_window, done, total);
    }
}

TaskbarProgress::~TaskbarProgress() {
    if (m_taskbar != nullptr) {
        m_taskbar->SetProgressState(m_window, TBPF_NOPROGRESS);
        m_taskbar->Release();
    }
    if (m_comStarted) {
        ::CoUninitialize();
    }
}

}  // namespace norvalex
