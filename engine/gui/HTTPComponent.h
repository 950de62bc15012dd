// One HTTP request at a time for its entity, over the engine's HTTP/1.0 client, which it owns.
// Its owner connects to its function objects "OnStatusUpdate" (item 0 the component, 1 the bytes
// received, 2 the expected size), "OnFinish" (1 the body as text up to its first zero byte, or ""
// when the body went to a file; 2 the reply header) and "OnError" (1 the error code: the client's
// 1 to 7 or 9, or the connection check's answer: 8 after 16 "retry" answers, any other code at
// once), then calls "Init" (0 server, 1 port, 2 path, 3 when given and not 0: over TLS),
// optionally "AddPostData" (0 field, 1 value: the request becomes a POST) and "SetFileOutput" (0
// file name) before the request starts. The entity must be under a focus root, whose "OnUpdate"
// drives the transfer.
//
// Before the request starts the component asks the platform whether the network is there (an OS
// message of type 3, answered by the connection-check signal). The answer reaches every component,
// but a component acts only on as many answers as it has asked for, and never on one while its own
// request is on its way: so no check restarts or posts again a running request. A component whose
// check was answered with an error asks again only when told to ("Init" or "PrepareConnection").
#pragma once

#include "engine/core/EntityComponent.h"
#include "engine/network/NetHTTP.h"

#include <cstdint>
#include <memory>
#include <string>

class VariantList;

class HTTPComponent : public EntityComponent {
public:
    enum State : int32_t {
        kStateIdle = 0,
        // Waiting for the connection check's answer.
        kStateInitialised = 1,
        kStateTransferring = 2,
        // Finished, with success or an error.
        kStateFinished = 3,
    };

    static constexpr uint32_t kErrorRetriesExhausted = 8;

    HTTPComponent();
    void OnAdd(Entity* entity) override;

    int32_t GetState() const { return m_state; }
    const NetHTTP& GetClient() const { return m_client; }

private:
    void Init(VariantList* list);
    void AddPostData(VariantList* list);
    void SetFileOutput(VariantList* list);
    void PrepareConnection(VariantList* list);
    void OnConnectionChecked(VariantList* list);
    void OnUpdate(VariantList* list);
    void CallError(uint32_t code);

    NetHTTP m_client;
    int32_t m_retryCount = 0;
    int32_t m_state = kStateIdle;
    std::string m_outputFileName;
    // Connection checks asked for and not yet answered.
    int32_t m_checksAsked = 0;
};

std::unique_ptr<HTTPComponent> NewHTTPComponent();
