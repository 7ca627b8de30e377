// Where a web request may follow a redirect. A reply, or anyone on the path
// of a plain-http address, must not turn a request to the site into one to a
// service of the user's own machine or network.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lmv {

// Whether an address text (IPv4, or IPv6 with or without brackets) lies in a
// range the internet does not reach: loopback, unspecified, link-local,
// private or shared; nullopt when the text is no address (a host name).
// "localhost" and names under it count as loopback.
std::optional<bool> IsNonPublicAddress(std::string_view address);

struct RedirectEnd {
    std::string scheme;  // lower case
    std::string host;    // as the address gives it, IPv6 in brackets
};

// A redirect from the address first asked (asked) to target is followed when
// its scheme is http or https (https only when asked was https), its host is
// no address beyond the internet unless the site itself lies there
// (siteNonPublic), and it goes to the host asked or over https.
bool RedirectAllowed(const RedirectEnd& asked, const RedirectEnd& target, bool siteNonPublic);

// Judges each connection of one request, with its redirects, before anything
// is sent over it. The first connection is the site's and tells whether the
// site lies beyond the internet; a later one to such an address is refused
// unless the site does. Through a proxy every connection is the proxy's: the
// site is then judged by its name, and the redirects' hosts by theirs.
class RedirectGuard {
public:
    void UseProxy(std::string_view siteHost);
    // False when nothing may be sent to this peer (an address text).
    bool Admit(std::string_view peerAddress);
    bool SiteNonPublic() const { return siteNonPublic_; }
    // Whether a connection was refused.
    bool Refused() const { return refused_; }

private:
    bool proxied_ = false;
    bool siteKnown_ = false;
    bool siteNonPublic_ = false;
    bool refused_ = false;
};

}  // namespace lmv
