#include "report/score_report.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "report/client_socket.h"
#include "support/failure.h"
#include "support/interrupt.h"
#include "support/memory.h"

namespace {
// The resolver's answers, released however the lookup ends.
struct ADDRINFO_RELEASE {
    void operator()(addrinfo* answers) const { freeaddrinfo(answers); }
};

std::optional<in_addr> resolve_ipv4(const std::string& host) {
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) {
        return address;  // a dotted address needs no lookup
    }
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0) {
        return std::nullopt;
    }
    const std::unique_ptr<addrinfo, ADDRINFO_RELEASE> answers(found);
    for (const addrinfo* answer = answers.get(); answer != nullptr; answer = answer->ai_next) {
        if (answer->ai_family == AF_INET && answer->ai_addr != nullptr) {
            return reinterpret_cast<const sockaddr_in*>(answer->ai_addr)->sin_addr;
        }
    }
    return std::nullopt;
}

// One write of the whole text, through stdout's buffer: the game's exit flushes it.
void write_message(const std::string& text) { std::fputs(text.c_str(), stdout); }

std::string unknown_address_message(const std::string& host) {
    return "Erreur: Adresse " + host + " non reconnue!\n";
}

std::string no_connection_message(const std::string& host, uint16_t port) {
    return "Ne peut pas se connecter a l'adresse " + host + ":" + std::to_string(port) + ".\n";
}
}  // namespace

void report_score(const std::string& host, uint16_t port, int32_t point) {
    ROUTINE routine("report_score");
    // An interrupt request ends the game at any step, up to the close: each step checks for one
    // that came during the step before it.
    check_interrupt();
    const std::optional<in_addr> address = resolve_ipv4(host);
    check_interrupt();
    if (!address) {
        write_message(unknown_address_message(host));
        return;
    }
    auto socket = std::make_unique<CLIENT_SOCKET>(*address, port);
    if (socket->connect_to_peer()) {
        // No byte goes out after a request; one that comes during the send is seen before the
        // close.
        check_interrupt_then([&] { socket->send_int32(point); });
        check_interrupt_then([&] { socket->close_connection(); });
        return;
    }
    check_interrupt();
    write_message(no_connection_message(host, port));
    // Left open: the full release after the game closes it.
    MEMORY::let_go(std::move(socket));
}
