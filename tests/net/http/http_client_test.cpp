#include "net/http/http_client.h"

#include <gtest/gtest.h>

#include <sstream>

#include "net/http/agent_name.h"
#include "net/http/client_test_support.h"
#include "net/http/curl_transfer.h"
#include "support/fixture_server.h"
#include "support/temp_dir.h"

namespace tarsel::HTTP {
namespace {

using tarsel::testing::FixtureHandler;
using tarsel::testing::FixtureRequest;
using tarsel::testing::FixtureResponse;
using tarsel::testing::FixtureServer;
using tarsel::testing::RawFixtureServer;
using testing::Direct;
using testing::DownloadCode;
using testing::ObservedDownload;
using Event = HttpStatusEvent;

constexpr char kOkReply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

std::vector<std::string> HeadLines(const std::string& request) {
  std::vector<std::string> lines;
  std::istringstream in(request.substr(0, request.find("\r\n\r\n")));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

FixtureResponse Redirect(int status, const std::string& location) {
  FixtureResponse response{status, "moved"};
  if (!location.empty()) response.headers = {{"Location", location}};
  return response;
}

class HttpClientTest : public ::testing::Test {
 protected:
  FixtureServer server_;
  CHttpClient client_{Direct()};
  ObservedDownload observed_;
};

TEST_F(HttpClientTest, SendsExactlyTheRequestHeaders) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string post_body;
    std::vector<std::string> expected_after_host;  // lines after "Host: ..."
  } cases[] = {
      {"PlainGet", {}, "", {"User-Agent: Ostrelianware"}},
      {"ColumnHeaders",
       {{"Accept", "*/*"},
        {"Accept-Encoding", "gzip"},
        {"If-None-Match", "\"v1\""},
        {"X-Empty", ""}},
       "",
       {"User-Agent: Ostrelianware", "Accept:*/*", "Accept-Encoding:gzip", "If-None-Match:\"v1\"",
        "X-Empty:"}},
      {"OwnAgent", {{"User-Agent", "Caller/1.0"}}, "", {"User-Agent:Caller/1.0"}},
      {"Post",
       {{"Content-Type", "text/xml"}},
       "<methodCall/>",
       {"User-Agent: Ostrelianware", "Content-Type:text/xml", "Content-Length: 13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawFixtureServer raw(kOkReply);
    CHttpClient client(Direct());
    for (const auto& [name, value] : c.headers) client.AddHeader(name, value);
    client.SetPostBody(c.post_body);
    client.Download(raw.Url("/feed?x=1"));
    std::string request = raw.LastRequest();
    std::vector<std::string> lines = HeadLines(request);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              (c.post_body.empty() ? "GET" : "POST") + std::string(" /feed?x=1 HTTP/1.1"));
    EXPECT_EQ(lines[1], "Host: 127.0.0.1:" + std::to_string(raw.port()));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.expected_after_host);
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), c.post_body);
    EXPECT_EQ(client.Body(), "ok");
  }
}

TEST_F(HttpClientTest, AgentNameIsReadWhenTheDownloadStarts) {
  auto echo = server_.Serve("/agent", [](const FixtureRequest& request) {
    return FixtureResponse{200, request.Header("User-Agent")};
  });
  SetAgentName("Tarsel");
  int code = DownloadCode(client_, server_.Url("/agent"));
  SetAgentName("Ostrelianware");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(client_.Body(), "Tarsel");
}

TEST_F(HttpClientTest, ReportsEventsForA5000ByteBody) {
  auto feed = server_.Serve("/big", FixtureResponse{200, std::string(5000, 'x'), "text/xml"});
  observed_.Attach(client_);
  client_.Download(server_.Url("/big"));
  std::vector<std::pair<Event, int64_t>> expected = {
      {Event::kOpeningSession, 0}, {Event::kRequestSent, 0},    {Event::kResponseReceived, 0},
      {Event::kReadingBody, 0},    {Event::kBodyRead, 2048},    {Event::kBodyRead, 4096},
      {Event::kBodyRead, 5000},    {Event::kBodyComplete, 5000}};
  EXPECT_EQ(observed_.events, expected);
  EXPECT_EQ(client_.Status(), 200);
  EXPECT_EQ(client_.ContentLength(), 5000);
  EXPECT_EQ(client_.BodyLength(), 5000u);
  EXPECT_EQ(client_.ResponseHeader("Content-Type"), "text/xml");
  EXPECT_TRUE(observed_.errors.empty());
}

TEST_F(HttpClientTest, EmptyBodyReportsNoReads) {
  auto empty = server_.Serve("/empty", FixtureResponse{200, ""});
  observed_.Attach(client_);
  client_.Download(server_.Url("/empty"));
  ASSERT_GE(observed_.events.size(), 2u);
  EXPECT_EQ(observed_.events[observed_.events.size() - 2].first, Event::kReadingBody);
  EXPECT_EQ(observed_.events.back(), std::make_pair(Event::kBodyComplete, int64_t{0}));
}

TEST_F(HttpClientTest, StatusesMapToCodes) {
  struct Case {
    int status;
    int code;  // 0: not thrown
  } cases[] = {{200, 0}, {204, 0},   {303, 0},   {304, 0},   {307, 0},  {400, 163}, {401, 7},
               {402, 0}, {403, 9},   {404, 160}, {405, 0},   {407, 8},  {408, 0},   {410, 161},
               {429, 0}, {500, 162}, {501, 164}, {503, 164}, {599, 164}};
  auto endpoint = server_.Serve("/status", [](const FixtureRequest& request) {
    return FixtureResponse{std::stoi(request.Header("X-Want")), "answer"};
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    CHttpClient client(Direct());
    ObservedDownload observed;
    observed.Attach(client);
    client.AddHeader("X-Want", std::to_string(c.status));
    EXPECT_EQ(DownloadCode(client, server_.Url("/status")), c.code);
    EXPECT_EQ(client.Status(), c.status);
    if (c.code == 0) {
      EXPECT_TRUE(observed.errors.empty());
    } else {
      EXPECT_EQ(client.LastError(), c.code);
      ASSERT_EQ(observed.errors.size(), 1u);
      EXPECT_EQ(observed.errors[0], std::make_pair(c.code, server_.Url("/status")));
      EXPECT_EQ(observed.events.back().first, Event::kResponseReceived) << "no body was read";
    }
  }
}

TEST_F(HttpClientTest, FollowsRedirects) {
  std::string target = server_.Url("/new/feed.xml");
  auto final_feed = server_.Serve("/new/feed.xml", FixtureResponse{200, "<rss/>"});
  auto temporary = server_.Serve("/temporary", Redirect(302, target));
  auto permanent = server_.Serve("/old/permanent", Redirect(301, "../new/feed.xml"));
  auto chained = server_.Serve("/chain", Redirect(302, "/old/permanent"));
  struct Case {
    const char* path;
    std::vector<std::string> redirected_to;
    int hits_of_target;
  } cases[] = {
      {"/temporary", {}, 1},
      {"/old/permanent", {target}, 2},
      {"/chain", {target}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ObservedDownload observed;
    observed.Attach(client_);
    client_.Download(server_.Url(c.path));
    EXPECT_EQ(client_.Body(), "<rss/>");
    EXPECT_EQ(client_.Status(), 200);
    EXPECT_EQ(client_.UrlParts().url, target);
    EXPECT_EQ(observed.redirected_to, c.redirected_to);
    EXPECT_EQ(final_feed.Hits(), c.hits_of_target);
  }
}

TEST_F(HttpClientTest, RedirectFailures) {
  auto no_location = server_.Serve("/nowhere", Redirect(301, ""));
  auto loop = server_.Serve("/loop", Redirect(302, "/loop"));
  auto to_file = server_.Serve("/file", Redirect(302, "file:///etc/passwd"));
  struct Case {
    const char* path;
    int code;
    int hits;
  } cases[] = {
      {"/nowhere", 160, 1},
      {"/loop", 160, 1 + CHttpClient::kMaxRedirects},
      {"/file", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    int before = server_.Hits();
    observed_.errors.clear();
    observed_.Attach(client_);
    EXPECT_EQ(DownloadCode(client_, server_.Url(c.path)), c.code);
    EXPECT_EQ(server_.Hits() - before, c.hits);
    ASSERT_EQ(observed_.errors.size(), 1u);
    EXPECT_EQ(observed_.errors[0].first, c.code);
  }
}

TEST_F(HttpClientTest, TenRedirectsAreFollowed) {
  std::vector<FixtureServer::Endpoint> hops;
  for (int i = 0; i < CHttpClient::kMaxRedirects; ++i) {
    hops.push_back(
        server_.Serve("/hop" + std::to_string(i), Redirect(302, "/hop" + std::to_string(i + 1))));
  }
  auto last = server_.Serve("/hop" + std::to_string(CHttpClient::kMaxRedirects),
                            FixtureResponse{200, "end"});
  client_.Download(server_.Url("/hop0"));
  EXPECT_EQ(client_.Body(), "end");
}

// A server that asks for credentials as real ones do: a 401 naming the scheme, then the
// answer. The body echoes the Authorization header it got.
FixtureHandler AskingFor(std::string scheme) {
  return [scheme](const FixtureRequest& request) {
    const std::string given = request.Header("Authorization");
    if (given.empty()) {
      return FixtureResponse{401, "", "text/plain", {{"WWW-Authenticate", scheme}}};
    }
    return FixtureResponse{200, given};
  };
}

TEST_F(HttpClientTest, SiteCredentials) {
  auto secure = server_.Serve("/secure", AskingFor("Basic realm=\"feeds\""));
  auto other_host = server_.Serve(
      "/elsewhere",
      Redirect(302, "http://localhost:" + std::to_string(server_.port()) + "/secure"));
  std::string embedded = "http://user:p%40ss@127.0.0.1:" + std::to_string(server_.port());
  struct Case {
    const char* name;
    std::string url;
    std::string user, password;  // set on the client
    int code;
    std::string authorization;  // when code is 0
  } cases[] = {
      {"None", server_.Url("/secure"), "", "", 7, ""},
      {"Embedded", embedded + "/secure", "", "", 0, "Basic dXNlcjpwQHNz"},
      {"SetWinsOverEmbedded", embedded + "/secure", "alice", "pw", 0, "Basic YWxpY2U6cHc="},
      {"SetOnly", server_.Url("/secure"), "alice", "pw", 0, "Basic YWxpY2U6cHc="},
      {"NotToAnotherHost", server_.Url("/elsewhere"), "alice", "pw", 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHttpClient client(Direct());
    client.SetCredentials(c.user, c.password);
    EXPECT_EQ(DownloadCode(client, c.url), c.code);
    if (c.code == 0) EXPECT_EQ(client.Body(), c.authorization);
  }
}

TEST_F(HttpClientTest, DigestIsNegotiated) {
  auto secure = server_.Serve(
      "/digest", AskingFor("Digest realm=\"feeds\", nonce=\"4a2f\", qop=\"auth\", algorithm=MD5"));
  CHttpClient client(Direct());
  client.SetCredentials("alice", "pw");
  client.Download(server_.Url("/digest"));
  const std::string answer = client.Body();
  EXPECT_TRUE(answer.starts_with("Digest ")) << answer;
  for (const char* field : {"username=\"alice\"", "realm=\"feeds\"", "nonce=\"4a2f\"",
                            "uri=\"/digest\"", "response=\""}) {
    EXPECT_NE(answer.find(field), std::string::npos) << field << " in " << answer;
  }
  EXPECT_EQ(answer.find("pw"), std::string::npos) << "the password itself never travels";
}

TEST_F(HttpClientTest, ProxyTypes) {
  FixtureServer proxy_from_environment;
  FixtureServer given_proxy;
  const std::string feed_url = "http://feeds.example.invalid/news.xml";
  auto direct = server_.Serve("/news.xml", FixtureResponse{200, "direct"});
  auto via_environment =
      proxy_from_environment.Serve(feed_url, FixtureResponse{200, "environment"});
  auto via_given = given_proxy.Serve(feed_url, [](const FixtureRequest& request) {
    return FixtureResponse{200, "given " + request.Header("Proxy-Authorization")};
  });
  tarsel::testing::ScopedEnv http_proxy("http_proxy", proxy_from_environment.Url(""));
  tarsel::testing::ScopedEnv no_proxy("no_proxy", "");
  tarsel::testing::ScopedEnv no_proxy_upper("NO_PROXY", "");
  struct Case {
    const char* name;
    ProxySettings proxy;
    std::string url;
    std::string body;
  } cases[] = {
      {"NoneIgnoresTheEnvironment",
       {ProxyType::kNone, "", 0, "", ""},
       server_.Url("/news.xml"),
       "direct"},
      {"SystemUsesTheEnvironment", {ProxyType::kSystem, "", 0, "", ""}, feed_url, "environment"},
      {"Given", {ProxyType::kGiven, "127.0.0.1", given_proxy.port(), "", ""}, feed_url, "given "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHttpClient client({c.proxy, ""});
    EXPECT_EQ(DownloadCode(client, c.url), 0);
    EXPECT_EQ(client.Body(), c.body);
  }
  EXPECT_EQ(CurlTransfer::ProxyText({ProxyType::kGiven, "proxy", 8080, "", ""}), "proxy:8080");
}

// A proxy that refuses requests without credentials, naming `scheme`; the answer's body is the
// credentials it was given.
FixtureHandler ProxyAskingFor(const std::string& scheme) {
  return [scheme](const FixtureRequest& request) {
    const std::string given = request.Header("Proxy-Authorization");
    if (given.empty()) {
      return FixtureResponse{407, "", "text/plain", {{"Proxy-Authenticate", scheme}}};
    }
    return FixtureResponse{200, given};
  };
}

TEST_F(HttpClientTest, ProxyCredentialsFollowTheSchemeTheProxyAsksFor) {
  FixtureServer proxy;
  const std::string feed_url = "http://feeds.example.invalid/news.xml";
  struct Case {
    const char* name;
    std::string scheme;
    std::string user;
    int code;
    std::vector<std::string> fields;  // in the credentials, when code is 0
  } cases[] = {
      {"Basic", "Basic realm=\"office\"", "pu", 0, {"Basic cHU6cHA="}},
      {"Digest",
       "Digest realm=\"office\", nonce=\"77c1\", qop=\"auth\", algorithm=MD5",
       "pu",
       0,
       {"Digest ", "username=\"pu\"", "realm=\"office\"", "nonce=\"77c1\"", "uri=\"/news.xml\"",
        "response=\""}},
      {"NoCredentialsGiven", "Digest realm=\"office\", nonce=\"77c1\"", "", 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto endpoint = proxy.Serve(feed_url, ProxyAskingFor(c.scheme));
    const std::string password = c.user.empty() ? "" : "pp";
    CHttpClient client({{ProxyType::kGiven, "127.0.0.1", proxy.port(), c.user, password}, ""});
    ASSERT_EQ(DownloadCode(client, feed_url), c.code);
    for (const std::string& field : c.fields) {
      EXPECT_NE(client.Body().find(field), std::string::npos) << field << " in " << client.Body();
    }
    if (c.code == 0 && c.scheme.starts_with("Digest")) {
      EXPECT_EQ(client.Body().find(password), std::string::npos) << "the password never travels";
    }
  }
}

TEST_F(HttpClientTest, CharsetAndReuse) {
  auto utf8 = server_.Serve("/utf8", FixtureResponse{200, "a", "text/xml; charset=UTF-8"});
  auto koi = server_.Serve("/koi", FixtureResponse{200, "bb", "text/xml;charset=koi8-r"});
  auto quoted =
      server_.Serve("/quoted", FixtureResponse{200, "ccc", "text/xml; charset=\"utf-8\""});
  client_.Download(server_.Url("/utf8"));
  EXPECT_EQ(client_.Charset(), kCharsetUtf8);
  client_.Download(server_.Url("/koi"));
  EXPECT_EQ(client_.Charset(), kCharsetKoi8r);
  EXPECT_EQ(client_.Body(), "bb");
  client_.Download(server_.Url("/quoted"));
  EXPECT_EQ(client_.Charset(), kCharsetNone);
  EXPECT_EQ(client_.Body(), "ccc");
}

}  // namespace
}  // namespace tarsel::HTTP
