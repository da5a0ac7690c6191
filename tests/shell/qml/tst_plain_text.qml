import QtQuick
import QtTest
import Zefo.Foundation

Item {
    width: 400
    height: 100

    PlainText { id: marked; text: "<b>Night</b> &amp; Day" }
    PlainText { id: bare; y: 30; text: "Night & Day" }

    TestCase {
        name: "PlainText"
        when: windowShown

        function test_markup_is_shown_as_written() {
            // Read as markup the first would draw the second's words.
            verify(marked.implicitWidth > bare.implicitWidth + 20)
            compare(marked.lineCount, 1)
        }

        function test_read_out_with_its_words() {
            compare(bare.Accessible.role, Accessible.StaticText)
            compare(bare.Accessible.name, "Night & Day")
            bare.text = "Quiet Rooms"
            compare(bare.Accessible.name, "Quiet Rooms")
            bare.text = "Night & Day"
        }
    }
}
