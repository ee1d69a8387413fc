// Usage notifications: one HEAD request per thread; nothing waits for them and nothing depends on them.
#include "info/usage_notifications.h"

#include <wininet.h>

#include <memory>
#include <string>

#include "core/languages/web_links.h"
#include "core/languages/language_pair.h"
#include "program/wide_text.h"

namespace {

// The notification thread started last; closed, not waited for, when the main window goes.
HANDLE NotificationThread;

// The thread's own copy of what it sends: the exit thread may outlive the process's strings.
struct NotificationRequest {
    std::wstring host;
    std::wstring object;
};

constexpr DWORD_PTR NotificationContext = 1;

DWORD SendHeadRequest(std::unique_ptr<NotificationRequest> request)
{
    std::wstring agent;
    // An exception leaving a thread procedure would end the whole process, for a request nobody waits for.
    try {
        agent = ToWide(NotificationUserAgent);
    } catch (...) {
        return 0;
    }
    const HINTERNET session = InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!session)
        return 0;
    const HINTERNET connection = InternetConnectW(session, request->host.c_str(), INTERNET_DEFAULT_HTTP_PORT, nullptr,
                                                  nullptr, INTERNET_SERVICE_HTTP, 0, NotificationContext);
    if (!connection) {
        InternetCloseHandle(session);
        return 0;
    }
    const HINTERNET head = HttpOpenRequestW(connection, L"HEAD", request->object.c_str(), nullptr, nullptr, nullptr,
                                            INTERNET_FLAG_KEEP_CONNECTION, NotificationContext);
    if (!head) {
        InternetCloseHandle(connection);
        InternetCloseHandle(session);
        return 0;
    }
    HttpSendRequestW(head, nullptr, 0, nullptr, 0);
    InternetCloseHandle(head);
    InternetCloseHandle(connection);
    InternetCloseHandle(session);
    return 0;
}

void StartNotification(LPTHREAD_START_ROUTINE procedure, std::u16string_view object)
{
    NotificationRequest* request = nullptr;
    try {
        request = new NotificationRequest{ToWide(VendorHost), ToWide(object)};
    } catch (...) {
        return;
    }
    const HANDLE thread = CreateThread(nullptr, 0, procedure, request, 0, nullptr);
    if (!thread) {
        delete request;
        return;
    }
    // Only the newest thread's handle is kept; an older one would otherwise never be closed.
    if (NotificationThread)
        CloseHandle(NotificationThread);
    NotificationThread = thread;
}

}  // namespace

DWORD WINAPI SendStartNotification(LPVOID request)
{
    return SendHeadRequest(std::unique_ptr<NotificationRequest>(static_cast<NotificationRequest*>(request)));
}

DWORD WINAPI SendExitNotification(LPVOID request)
{
    return SendHeadRequest(std::unique_ptr<NotificationRequest>(static_cast<NotificationRequest*>(request)));
}

void StartStartNotification(std::u16string_view targetLanguage)
{
    try {
        StartNotification(SendStartNotification, ComposeStartNotificationObject(WebLinks.HomeUrl, targetLanguage));
    } catch (...) {
    }
}

void StartExitNotification()
{
    StartNotification(SendExitNotification, WebLinks.SessionEndUrl);
}

void CloseNotificationThread()
{
    if (NotificationThread)
        CloseHandle(NotificationThread);
    NotificationThread = nullptr;
}
