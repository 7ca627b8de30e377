/*
 * Checks the rules for following a redirect, from single addresses up to whole connections. A host
 * is first classed as non-public, public or a name that cannot be told. The scheme and host of
 * both ends then decide whether the redirect is allowed. Last, a guard judges the addresses really
 * connected to, and its first admitted address or the site named with a proxy settles how it
 * treats the later ones, so the order of its calls matters.
 */
#include "platform/RedirectRule.h"

#include <gtest/gtest.h>

namespace lmv {
namespace {

TEST(IsNonPublicAddress, TellsTheRangesTheInternetDoesNotReachFromPublicAddressesAndNames) {
    struct Case {
        const char* address;
        // Empty for a name that says nothing of where it leads, which is neither of the two
        // answers.
        std::optional<bool> nonPublic;
    };
    const Case cases[] = {
        {"127.0.0.1", true},       {"127.255.0.9", true},      {"0.0.0.0", true},
        {"10.1.2.3", true},        {"172.16.0.1", true},       {"172.31.255.255", true},
        {"172.32.0.1", false},     {"172.15.255.255", false},  {"192.168.1.1", true},
        {"192.169.0.1", false},    {"169.254.169.254", true},  {"100.64.0.1", true},
        {"100.128.0.1", false},    {"8.8.8.8", false},         {"93.184.216.34", false},
        {"::1", true},             {"[::1]", true},            {"::", true},
        {"fe80::1", true},         {"[fe80::1%25eth0]", true}, {"fc00::1", true},
        {"fd12:3456::1", true},    {"::ffff:127.0.0.1", true}, {"[::ffff:192.168.0.1]", true},
        {"::ffff:8.8.8.8", false}, {"2001:db8::1", false},     {"[2606:4700::1111]", false},
        {"localhost", true},       {"LocalHost", true},        {"a.localhost", true},
        {"example.org", std::nullopt}, {"localhost.example.org", std::nullopt}, {"127.0.0.1.example", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNonPublicAddress(c.address), c.nonPublic) << c.address;
}

TEST(RedirectAllowed, FollowsToTheHostAskedOrAPublicHostOverHttpsAndToThisMachineOnlyFromASiteThere) {
    const RedirectEnd plainSite{"http", "www.site.example"};
    const RedirectEnd secureSite{"https", "www.site.example"};
    const RedirectEnd localSite{"http", "127.0.0.1"};
    struct Case {
        RedirectEnd asked;
        RedirectEnd target;
        // Passed in separately because the name of the asked host may not tell where it lies.
        bool siteNonPublic;
        bool allowed;
    };
    const Case cases[] = {
        // The host asked, in either scheme (never down from https) and any letter case.
        {plainSite, {"http", "www.site.example"}, false, true},
        {plainSite, {"https", "WWW.Site.Example"}, false, true},
        {secureSite, {"https", "www.site.example"}, false, true},
        {secureSite, {"http", "www.site.example"}, false, false},
        // Another public host: over https only.
        {plainSite, {"https", "mirror.example"}, false, true},
        {plainSite, {"https", "[2606:4700::1111]"}, false, true},
        {plainSite, {"http", "mirror.example"}, false, false},
        {secureSite, {"http", "mirror.example"}, false, false},
        // This machine or its network, from a public site: never, not even over https.
        {plainSite, {"http", "127.0.0.1"}, false, false},
        {plainSite, {"https", "127.0.0.1"}, false, false},
        {plainSite, {"https", "localhost"}, false, false},
        {plainSite, {"https", "[::1]"}, false, false},
        {plainSite, {"https", "192.168.0.10"}, false, false},
        {plainSite, {"https", "169.254.169.254"}, false, false},
        {plainSite, {"https", "[fe80::1]"}, false, false},
        {plainSite, {"https", "[::ffff:10.0.0.1]"}, false, false},
        // From a site that lies there itself: by the same host and https rules.
        {localSite, {"http", "127.0.0.1"}, true, true},
        {localSite, {"https", "192.168.0.10"}, true, true},
        {localSite, {"http", "localhost"}, true, false},
        {localSite, {"http", "192.168.0.10"}, true, false},
        // Nothing but the web's two schemes.
        {plainSite, {"ftp", "www.site.example"}, false, false},
        {plainSite, {"file", ""}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RedirectAllowed(c.asked, c.target, c.siteNonPublic), c.allowed)
            << c.asked.scheme << "://" << c.asked.host << " -> " << c.target.scheme << "://" << c.target.host
            << (c.siteNonPublic ? " (site beyond the internet)" : "");
}

TEST(RedirectGuard, RefusesAConnectionToThisMachineAfterThatOfAPublicSite) {
    RedirectGuard publicSite;
    // The first address admitted settles the kind of site. This one is public, so other public
    // addresses pass later and a non-public one does not.
    EXPECT_TRUE(publicSite.Admit("93.184.216.34"));
    EXPECT_FALSE(publicSite.SiteNonPublic());
    EXPECT_TRUE(publicSite.Admit("8.8.8.8"));
    EXPECT_FALSE(publicSite.Admit("127.0.0.1"));  // a name that led there
    // The refusal is remembered, so it can still be asked about after the connection attempt is
    // over.
    EXPECT_TRUE(publicSite.Refused());

    RedirectGuard localSite;
    // The first address is this machine's, so the site counts as non-public and further addresses
    // of that kind, even of other hosts in the local network, are admitted.
    EXPECT_TRUE(localSite.Admit("127.0.0.1"));
    EXPECT_TRUE(localSite.SiteNonPublic());
    EXPECT_TRUE(localSite.Admit("::1"));
    EXPECT_TRUE(localSite.Admit("10.0.0.2"));
    EXPECT_FALSE(localSite.Refused());

    // Through a proxy every connection is the proxy's: the names decide.
    RedirectGuard proxied;
    // The site is given by name here, so no connection is needed to settle its kind. A name that
    // cannot be told counts as not non-public, and the proxy's own address may then be a local
    // one.
    proxied.UseProxy("www.site.example");
    EXPECT_FALSE(proxied.SiteNonPublic());
    EXPECT_TRUE(proxied.Admit("127.0.0.1"));
    RedirectGuard proxiedLocal;
    // An address in place of a name can be judged at once, brackets included.
    proxiedLocal.UseProxy("[::1]");
    EXPECT_TRUE(proxiedLocal.SiteNonPublic());
}

}  // namespace
}  // namespace lmv
