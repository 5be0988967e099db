// The function names that failure reports and trace lines carry.
#include <gtest/gtest.h>
#include <string>
#include <zolte/com/failure.h>

namespace {

struct NameCase {
    const char* pretty;
    const char* name;
};

class QualifiedName : public testing::TestWithParam<NameCase> {};

// Compares characters, not pointers, and the buffer is larger than every expected name, so no case
// here is cut.
TEST_P(QualifiedName, FromPrettySignature) {
    char buffer[256];
    EXPECT_STREQ(zolte::com::qualifiedFunctionName(GetParam().pretty, buffer, sizeof buffer),
                 GetParam().name);
}

// The braced form has no parenthesis to skip, while the parenthesised one needs both the forward
// skip and the depth count. "plain" has neither parenthesis nor space, so the scans run to both
// ends and keep it whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, QualifiedName,
    testing::Values(
        NameCase{"virtual HRESULT "
                 "winrt::WindowsSample::implementation::SimpleMediaSource::Start(IMFPresentationDescriptor*, "
                 "const GUID*, const PROPVARIANT*)",
                 "winrt::WindowsSample::implementation::SimpleMediaSource::Start"},
        NameCase{"HRESULT winrt::WindowsSample::implementation::{anonymous}::f()",
                 "winrt::WindowsSample::implementation::{anonymous}::f"},
        NameCase{"HRESULT winrt::WindowsSample::implementation::(anonymous namespace)::createMediaType(const "
                 "GUID&, UINT32, "
                 "IMFMediaType**)",
                 "winrt::WindowsSample::implementation::(anonymous namespace)::createMediaType"},
        NameCase{"int main()", "main"}, NameCase{"plain", "plain"}));

// The full name, ns::long_name, has 13 characters; five bytes hold four of them and the
// terminating zero.
TEST(QualifiedNameBuffer, CutsToTheBuffer) {
    char buffer[5];
    EXPECT_STREQ(zolte::com::qualifiedFunctionName("void ns::long_name()", buffer, sizeof buffer), "ns::");
}

} // namespace
