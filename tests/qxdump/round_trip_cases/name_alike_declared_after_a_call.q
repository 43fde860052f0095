defmain
  universal names_alike_in_their_kept_part_1
  pa()

defload
  universal names_alike_in_their_kept_part_2
