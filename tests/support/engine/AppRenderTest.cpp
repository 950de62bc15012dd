// The application-over-renderer fixture; see AppRenderTest.h.
#include "tests/support/engine/AppRenderTest.h"

#include "engine/renderer/HXFont.h"
#include "tests/support/engine/FontFile.h"

namespace testsupport {

AppRenderTest::AppRenderTest(uint32_t width, uint32_t height) : RenderTest(width, height)
{
    FontFileContents font = TexturedSimpleTestFont();
    font.colorStates.insert(font.colorStates.begin(), HXFontColorState{HXFont::kDefaultStateColor, 'w'});
    WriteProgramFile("interface/test.hxfont", MakeFontFile(font));
    for (int i = 0; i < BaseApp::kFontCount; ++i)
        EXPECT_TRUE(m_app->GetFont(i)->Load("interface/test.hxfont"));
}

void AppRenderTest::RunFrame()
{
    m_app->Update();
    m_app->Draw();
    Kit().Frame();
}

}  // namespace testsupport
