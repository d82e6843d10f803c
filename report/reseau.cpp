/*
 * Fixes the score server from build settings and sends a finished game's point to it through
 * report_score.
 */
#include "report/reseau.h"

#include "game/score.h"
#include "report/score_report.h"
#include "support/failure.h"

namespace {
constexpr long port_setting = GRIMVALE_SCORE_SERVER_PORT;
// Checked at build time, so the narrowing to uint16_t below cannot wrap.
static_assert(port_setting > 0 && port_setting <= 65535, "the score server's port is a TCP port");
}  // namespace

const char* const score_server_host = GRIMVALE_SCORE_SERVER_HOST;
const uint16_t score_server_port = static_cast<uint16_t>(port_setting);

void RESEAU::make(const SCORE& score) {
    ROUTINE routine("RESEAU.make");
    report_score(score_server_host, score_server_port, score.point);
}

bool RESEAU::online_or_not() const { return true; }
