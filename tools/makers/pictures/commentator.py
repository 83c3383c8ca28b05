"""The commentator behind his desk: at rest, talking, and at rest behind the green desk."""
from .pixel_art import grid, patch, picture, recoloured

JIKKYO = grid("""
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
wwwwwwwwwwwwwwwkkwwwwwwwwwwwwwww
wwwwwwwwwwwwwwkkkkwwwwwwwwwwwwww
wwwwwwwwwwwwwwwkkwwwwwwwwwwwwwww
wwwwwwwwwwwwkkkkkkkkwwwwwwwwwwww
wwwwwwwwwwwkkkkkkkkkkwwwwwwwwwww
wwwwwwwwwwwkyyyyyyyykwwwwwwwwwww
wwwwwwwwwwwyyyyyyyyyywwwwwwwwwww
wwwwwwwwwwyykkyyyykkyywwwwwwwwww
wwwwwwwwwwyyyyyyyyyyyywwwwwwwwww
wwwwwwwwwwwyyyyyyyyyywwwwwwwwwww
wwwwwwwwwwwyyykkkkyyywwwwwwwwwww
wwwwwwwwwwwwyyyyyyyywwwwwwwwwwww
wbbbbbbwwwwwwcyyyycwwwwwwbbbbbbw
wbbbbbbbbbbbcccccccccbbbbbbbbbbw
wwbbbbbbbbbbcccccccccbbbbbbbbbww
wwwwbbbbbbbcccccccccccbbbbbbwwww
wwwwwbbbbbccccasssaccccbbbbwwwww
wwwwwbbbbbcyyyaaaaayyycbbbbwwwww
wwwwwbbbbbcyyyasssayyycbbbbwwwww
wwwwwbbbbbcccccaaacccccbbbbwwwww
wwwwwbbbbbcccccckcccccbbbbbwwwww
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
rrkwkwrrrrrrrrkaaakrrrrrrglglrrr
rrwkwkrrrrrrrrrrMrrrrrrrrrrrrrrr
rrkwkwrrrrrrrrrrMrrrrrrrrglglrrr
rrrrrrrrrrrrrrrrMMrrrrrrrrrrrrrr
mmmmmmmmmmmmmmmmmMmmmmmmmmmmmmmm
rrrrrrrrrrrrrrrrrrMrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrMrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrrrMrrrrrrrrrrrrr
mmmmmmmmmmmmmmmmmmMmmmmmmmmmmmmm
""")


@picture("jikkyo_0")
def at_rest():
    return JIKKYO


@picture("jikkyo_1")
def talking():
    p = patch(JIKKYO, 11, 10, """
yyrrrrrryy
yyrkkkkryy
yyyrrrryy
""")
    # One hand goes up in a fist beside his head; the other stays on the microphone.
    p = patch(p, 22, 4, """
kkkkk
kyyyyk
kyyyyk
 kyyk
 kcck
 kcck
 kcck
 kcck
 bccb
""")
    p = patch(p, 19, 18, "ccc")
    p = patch(p, 6, 4, """
t
 t
tt
""")
    return patch(p, 28, 9, """
 t
t
tt
""")


@picture("jikkyo_start")
def at_the_start():
    """Until he first speaks the commentator sits behind a green desk."""
    return recoloured(JIKKYO, {"r": "g", "m": "k", "g": "l"}, rows=range(23, 32))
