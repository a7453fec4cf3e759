// The recorder must both record and forward: the calls land in the list and change the
// state of the real library.
#include "tests/support/gl_recorder.h"

#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"

TEST(GlRecorder, RecordsInOrderAndForwards) {
    GlTestContext context;
    glrec::Start();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, -2.5f, 0.1f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_THAT(glrec::Stop(),
                testing::ElementsAre("glMatrixMode(GL_MODELVIEW)", "glLoadIdentity()",
                                     "glTranslatef(1, -2.5, 0.1)",
                                     "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)",
                                     "glGetFloatv(GL_MODELVIEW_MATRIX)"));
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], -2.5f);
    EXPECT_EQ(m[14], 0.1f);
}

TEST(GlRecorder, RecordsNothingWhenStopped) {
    GlTestContext context;
    glrec::Start();
    glrec::Stop();
    glLoadIdentity();
    EXPECT_TRUE(glrec::Stop().empty());
}
