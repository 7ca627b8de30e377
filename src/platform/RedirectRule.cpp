/*
 * Sorts address texts into those the internet reaches and those it does not, and judges a request
 * by that in two ways. RedirectAllowed looks at the scheme and host text of a redirect;
 * RedirectGuard looks at the peer address of a connection, which also covers host names that lead
 * to a private address. The guard keeps state for one request: the first peer, or the host given
 * to UseProxy, settles whether the site itself is non-public.
 */
#include "platform/RedirectRule.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>

#include "platform/TextFiles.h"

namespace lmv {
namespace {

// The masks compare leading bits: for 172.20.x.x, 20 & 0xF0 is 16, so 172.16 to 172.31 match;
// 100.64 to 100.127 match likewise.
bool NonPublicIpv4(const std::array<std::uint8_t, 4>& a) {
    return a[0] == 0 ||                                  // "this network": 0.0.0.0 reaches the loopback
           a[0] == 127 ||                                // loopback
           a[0] == 10 ||                                 // private
           (a[0] == 172 && (a[1] & 0xF0) == 16) ||       // private
           (a[0] == 192 && a[1] == 168) ||               // private
           (a[0] == 169 && a[1] == 254) ||               // link-local
           (a[0] == 100 && (a[1] & 0xC0) == 64);         // shared by carriers, behind their address translation
}

bool NonPublicIpv6(const std::array<std::uint8_t, 16>& a) {
    const auto zeros = [&a](int from, int to) {
        for (int i = from; i < to; ++i)
            if (a[std::size_t(i)] != 0) return false;
        return true;
    };
    if (zeros(0, 15) && (a[15] == 0 || a[15] == 1)) return true;  // unspecified, loopback
    if (zeros(0, 10) && a[10] == 0xFF && a[11] == 0xFF)          // an IPv4 address in IPv6 form
        return NonPublicIpv4({a[12], a[13], a[14], a[15]});
    return (a[0] & 0xFE) == 0xFC ||                  // unique local (private)
           (a[0] == 0xFE && (a[1] & 0xC0) == 0x80);  // link-local
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && SameTextIgnoringCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

std::optional<bool> IsNonPublicAddress(std::string_view address) {
    // The leading dot keeps a name such as "mylocalhost" from matching.
    if (SameTextIgnoringCase(address, "localhost") || EndsWith(address, ".localhost")) return true;
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    const std::string text(address);
    std::array<std::uint8_t, 4> v4{};
    if (inet_pton(AF_INET, text.c_str(), v4.data()) == 1) return NonPublicIpv4(v4);
    std::array<std::uint8_t, 16> v6{};
    // A zone ("fe80::1%eth0") names an interface of this machine: link-local.
    const std::string withoutZone = text.substr(0, text.find('%'));
    // The zone is cut off because inet_pton does not parse it; its presence alone makes the
    // address non-public.
    if (inet_pton(AF_INET6, withoutZone.c_str(), v6.data()) == 1) return withoutZone.size() != text.size() || NonPublicIpv6(v6);
    return std::nullopt;
}

bool RedirectAllowed(const RedirectEnd& asked, const RedirectEnd& target, bool siteNonPublic) {
    const bool secure = target.scheme == "https";
    if (!secure && target.scheme != "http") return false;
    if (asked.scheme == "https" && !secure) return false;  // the address may carry the user code
    // A host name gives nullopt and passes here; the peer it leads to is left to
    // RedirectGuard::Admit.
    if (!siteNonPublic && IsNonPublicAddress(target.host).value_or(false)) return false;
    return secure || SameTextIgnoringCase(target.host, asked.host);
}

void RedirectGuard::UseProxy(std::string_view siteHost) {
    proxied_ = siteKnown_ = true;
    siteNonPublic_ = IsNonPublicAddress(siteHost).value_or(false);
}

bool RedirectGuard::Admit(std::string_view peerAddress) {
    if (proxied_) return true;
    // The client always gives an address; anything else is refused.
    const bool nonPublic = IsNonPublicAddress(peerAddress).value_or(true);
    if (!siteKnown_) {
        siteKnown_ = true;
        siteNonPublic_ = nonPublic;
    } else if (nonPublic && !siteNonPublic_) {
        // Stays set, so once a peer is refused, a later public peer of the same request is refused
        // too.
        refused_ = true;
    }
    return !refused_;
}

}  // namespace lmv
